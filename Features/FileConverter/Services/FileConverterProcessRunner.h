#pragma once

// Runs one command-line tool of a conversion as a child process and waits for it, on the conversion's worker
// thread (never the main thread). The tool sees only PATH=/usr/bin:/bin:/usr/sbin:/sbin. What it prints to
// standard error, and to standard output unless that goes to a file, is collected, keeping the last 64 KiB;
// a non-zero exit fails with the exit status as the code and that output, trimmed, as the message ("The native
// converter could not finish this file." when it is empty or not UTF-8). Cancelling terminates the tool, kills
// it when it is still there after a grace period, and ends the run with the cancellation error, whatever the
// tool's exit status.

#include "Features/FileConverter/Services/FileConverterCancellation.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <mutex>
#include <optional>

namespace larkspire {

// The running child of one run, shared by the waiting worker and the cancellation handler.
class FileConverterProcessHandle {
public:
    FileConverterProcessHandle();
    ~FileConverterProcessHandle();
    FileConverterProcessHandle(const FileConverterProcessHandle&) = delete;
    FileConverterProcessHandle& operator=(const FileConverterProcessHandle&) = delete;

    // Records the started process; false when the handle is cancelled already, and the caller terminates it.
    bool attach(pid_t process);
    // Marks the handle cancelled and terminates the process while it has not been reaped.
    void cancel();
    bool isCancelled() const;
    // Readable once the handle is cancelled, so that a wait for the process wakes up.
    int cancelledDescriptor() const { return cancelledDescriptor_; }
    // Kills the process while it has not been reaped.
    void kill();
    // The process has exited and is about to be reaped: its id may be reused, so it is never signalled again.
    void markExited();

private:
    mutable std::mutex lock_;
    std::optional<pid_t> process_;
    bool cancelled_ = false;
    bool exited_ = false;
    int cancelledDescriptor_;
};

class FileConverterProcessRunner {
public:
    FileConverterProcessRunner() = delete;

    // The message of a tool that failed without saying why.
    static const QString silentFailureMessage;
    // The output kept of a tool that prints without end.
    static constexpr qsizetype keptOutputBytes = 64 * 1024;
    // How long a cancelled tool may take to end on its own before it is killed.
    static constexpr int terminationGraceMilliseconds = 2000;

    // Runs `executablePath` with `arguments`, standard output into `standardOutputPath` (created empty, an
    // existing file emptied) when given. Returns the collected output, trimmed. Throws FileConverterError.
    static QString run(const QString& executablePath, const QStringList& arguments,
        const std::optional<QString>& standardOutputPath, FileConverterCancellation& cancellation);
};

} // namespace larkspire
