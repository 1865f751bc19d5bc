#pragma once

// UserDefaults kept in one JSON file under the XDG config folder
// ($XDG_CONFIG_HOME/Larkspire/defaults.json), each value tagged with its kind so
// that an integer stays an integer and data stays data.
//
// Writes are gathered and written on the next turn of the event loop (or at
// flush() and destruction), unless the file holds those values already,
// atomically through a temporary file and a rename;
// a missing folder is made 0700, the file 0600.
//
// Only a regular file of at most `maximumFileSize` bytes is read. A file that
// is not a settings file is kept beside it as "defaults.json.invalid-<time>";
// when it cannot be kept aside, or is no regular file, too large or not
// readable, it is left untouched and nothing is written over it. In every
// such case one error is logged and the program runs on the defaults. Values
// of a kind this version cannot read (written by a newer one) stay in the file.

#include "Platform/Linux/UserDefaultsDomains.h"
#include "Platform/UserDefaults.h"

#include <QJsonObject>

namespace larkspire {

class FileUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    FileUserDefaults(QString filePath, const QStringList& arguments, QObject* parent = nullptr);
    ~FileUserDefaults() override;

    static QString defaultFilePath();
    static constexpr qint64 maximumFileSize = 8 * 1024 * 1024;

    // The argument domain: "-Key value" pairs; a key is a letter followed by
    // letters, digits, '.', '_' or '-'. A flag with no value (such as
    // "-ui-testing") is not a pair and is left to the program. The values
    // YES, NO, true and false (any case) are Booleans, every other value text.
    static QVariantMap parseArguments(const QStringList& arguments);

    QVariant value(const QString& key) const override;
    QVariant storedValue(const QString& key) const override;
    QVariant argumentValue(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;
    void registerDefaults(const QVariantMap& defaults) override;
    QStringList storedKeys() const override;

    const QString& filePath() const { return filePath_; }
    // Writes pending changes now; false when the file could not be written or
    // is left untouched because it could not be read.
    bool flush();

private:
    void load();
    // Why the file cannot be read as settings; empty when it was read.
    QString readFile();
    bool keepInvalidFileAside();
    void scheduleFlush();

    QString filePath_;
    UserDefaultsDomains domains_;
    // Stored values this version cannot decode, written back as they were read.
    QJsonObject undecodable_;
    // The values as the file holds them, last read or written.
    QJsonObject savedValues_;
    // False while a file that could not be read must not be written over.
    bool isWritable_ = true;
    bool dirty_ = false;
    bool flushScheduled_ = false;
};

} // namespace larkspire
