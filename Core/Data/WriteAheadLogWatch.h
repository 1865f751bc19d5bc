#pragma once

// Follows another program's SQLite write-ahead log ("<database>-wal") for as
// long as the watch lives: `written` on every change, `replaced` once when
// the log is renamed or deleted (the watch then ends; make a new one to
// follow the log that takes its place).

#include <QFileSystemWatcher>
#include <QObject>

#include <memory>

namespace larkspire {

class WriteAheadLogWatch final : public QObject {
    Q_OBJECT
public:
    // None when the log is not there or cannot be watched.
    static std::unique_ptr<WriteAheadLogWatch> watch(const QString& databasePath);

Q_SIGNALS:
    void written();
    void replaced();

private:
    explicit WriteAheadLogWatch(QString logPath);

    QString logPath_;
    QFileSystemWatcher watcher_;
    bool isReplaced_ = false;
};

} // namespace larkspire
