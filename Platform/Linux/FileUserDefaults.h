#pragma once

// UserDefaults kept in one JSON file under the XDG config folder
// ($XDG_CONFIG_HOME/Larkspire/defaults.json), each value tagged with its kind so
// that an integer stays an integer and data stays data.
//
// Writes are gathered and written on the next turn of the event loop (or at
// flush() and destruction), atomically through a temporary file and a rename;
// the folder is 0700, the file 0600. A file that cannot be read as a settings
// file is kept beside it as "defaults.json.invalid-<time>", one error is logged
// and the program runs on the defaults.

#include "Platform/UserDefaults.h"

#include <QHash>

namespace larkspire {

class FileUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    FileUserDefaults(QString filePath, const QStringList& arguments, QObject* parent = nullptr);
    ~FileUserDefaults() override;

    static QString defaultFilePath();
    // The argument domain: "-Key value" pairs; a key is a letter followed by
    // letters, digits, '.', '_' or '-'. A flag with no value (such as
    // "-ui-testing") is not a pair and is left to the program.
    static QVariantMap parseArguments(const QStringList& arguments);

    QVariant value(const QString& key) const override;
    QVariant storedValue(const QString& key) const override;
    QVariant argumentValue(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;
    void registerDefaults(const QVariantMap& defaults) override;
    QStringList storedKeys() const override;

    const QString& filePath() const { return filePath_; }
    // Writes pending changes now; false when the file could not be written.
    bool flush();

private:
    void load();
    void scheduleFlush();

    QString filePath_;
    QHash<QString, QVariant> arguments_;
    QHash<QString, QVariant> stored_;
    QHash<QString, QVariant> registered_;
    bool dirty_ = false;
    bool flushScheduled_ = false;
};

} // namespace larkspire
