#pragma once

// Another program writing its SQLite database: a sqlite3 process that keeps
// the file open (so its write-ahead log stays) and runs the SQL it is given.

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
