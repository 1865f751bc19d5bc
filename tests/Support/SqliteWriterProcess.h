#pragma once

// Another program writing its SQLite database: a sqlite3 process that keeps
// the file open (so its write-ahead log stays) and runs the SQL it is given,
// each statement waiting up to 10 s for a lock another connection holds.

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace larkspire::testing {

class SqliteWriterProcess {
public:
    explicit SqliteWriterProcess(const QString& path)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral("sqlite3"), {path});
        EXPECT_TRUE(process_.waitForStarted()) << "sqlite3 is not installed";
        // Its writes wait for one of the program's in flight, as a program writing its own database does,
        // instead of failing at once and leaving the test without the lock it takes.
        run(QStringLiteral(".timeout 10000"));
    }
    ~SqliteWriterProcess() { close(); }
    SqliteWriterProcess(const SqliteWriterProcess&) = delete;
    SqliteWriterProcess& operator=(const SqliteWriterProcess&) = delete;

    void run(const QString& sql)
    {
        process_.write((sql + u'\n').toUtf8());
        process_.waitForBytesWritten();
    }
    // Ends the process; the last connection closing deletes the log.
    void close()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();
            process_.waitForFinished(5000);
        }
    }

private:
    QProcess process_;
};

} // namespace larkspire::testing
