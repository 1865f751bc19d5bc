#include "Support/QuickTestWarningFailures.h"

#include "Support/QmlWarningFailures.h"

#include <QString>
#include <QtTest/private/qabstracttestlogger_p.h>
#include <QtTest/private/qtestlog_p.h>
#include <QtTest>

#include <memory>

namespace larkspire::testing {

namespace {

// A logger that writes nothing: the runner's own logger prints the message,
// this one turns a QML warning into a failure.
class QmlWarningFailLogger : public QAbstractTestLogger {
public:
    QmlWarningFailLogger() : QAbstractTestLogger(nullptr) { }

    void addMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) override
    {
        if (QmlWarningFailures::isQmlWarning(type, context, message)) {
            const QByteArray failure = "QML warning: " + message.toUtf8();
            QTest::qFail(failure.constData(), context.file, context.line);
        }
    }
    void addMessage(MessageTypes, const QString&, const char*, int) override { }
    void enterTestFunction(const char*) override { }
    void leaveTestFunction() override { }
    void addIncident(IncidentTypes, const char*, const char*, int) override { }
    void addBenchmarkResult(const QBenchmarkResult&) override { }
};

} // namespace

void QuickTestWarningFailures::install()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        // Qt Test owns its loggers and deletes them when it stops logging; from
        // Qt 6.5 on it takes them as a std::unique_ptr.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        QTestLog::addLogger(std::make_unique<QmlWarningFailLogger>());
#else
        QTestLog::addLogger(new QmlWarningFailLogger);
#endif
    }
}

} // namespace larkspire::testing
