#pragma once

// Records the messages of some logging categories, their info messages included,
// while it lives; other messages go on to the handler before it. A test waits
// for a line that says the code under test has decided something it does not
// otherwise show (such as leaving a window where it is):
//
//   LogRecorder log("larkspire.platform.x11");
//   ASSERT_TRUE(TestDisplay::waitUntil([&] { return log.contains(u"screen locker"_s); }));

#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace larkspire::testing {

class LogRecorder {
public:
    explicit LogRecorder(const char* category);
    LogRecorder(std::initializer_list<const char*> categories);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool contains(const QString& text) const;
    // How many messages hold `text`.
    qsizetype count(const QString& text) const;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QList<QByteArray> categories_;
    QStringList messages_;
    QtMessageHandler previousHandler_ = nullptr;
    QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
};

} // namespace larkspire::testing
