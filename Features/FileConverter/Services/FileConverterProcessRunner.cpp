/*
 * Starts one tool with posix_spawn, keeps the tail of its output, and turns its exit into returned
 * text or a thrown error. The worker stays inside run(), where one poll watches the output pipe,
 * the tool's exit and the handle's eventfd, while cancel() can arrive from another thread through
 * the shared handle. The handle's mutex guards the process id and the exited flag, so a signal and
 * the reaping cannot overlap. The order is fixed: attach the id, read until the exit, mark it,
 * reap, then judge the status.
 */
#include "Features/FileConverter/Services/FileConverterProcessRunner.h"

#include "Features/FileConverter/Services/FileConverterError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <vector>

namespace larkspire {

const QString FileConverterProcessRunner::silentFailureMessage
    = QStringLiteral("The native converter could not finish this file.");

// The counter starts at 0, so the descriptor stays unreadable until cancel() adds to it. Nothing
// reads it back, so it remains readable from then on.
FileConverterProcessHandle::FileConverterProcessHandle()
    : cancelledDescriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

FileConverterProcessHandle::~FileConverterProcessHandle()
{
    if (cancelledDescriptor_ >= 0) {
        ::close(cancelledDescriptor_);
    }
}

// Storing the id and reading the flag under one lock leaves no gap: either cancel() ran first and
// false is returned here, or it runs later and finds the id to signal.
bool FileConverterProcessHandle::attach(pid_t process)
{
    std::lock_guard lock(lock_);
    process_ = process;
    return !cancelled_;
}

void FileConverterProcessHandle::cancel()
{
    std::lock_guard lock(lock_);
    cancelled_ = true;
    // Signalled under the lock: once the worker has marked the exit, the id may belong to another process.
    if (process_ && !exited_) {
        ::kill(*process_, SIGTERM);
    }
    const eventfd_t one = 1;
    // The non-blocking eventfd keeps a repeated cancel from stalling here while the lock is held.
    [[maybe_unused]] const ssize_t written = ::write(cancelledDescriptor_, &one, sizeof one);
}

void FileConverterProcessHandle::kill()
{
    std::lock_guard lock(lock_);
    if (process_ && !exited_) {
        ::kill(*process_, SIGKILL);
    }
}

bool FileConverterProcessHandle::isCancelled() const
{
    std::lock_guard lock(lock_);
    return cancelled_;
}

// Taking the lock makes the worker wait for a signal that is just being sent. It has to be called
// before the process is reaped, while the id still belongs to it.
void FileConverterProcessHandle::markExited()
{
    std::lock_guard lock(lock_);
    exited_ = true;
}

namespace {

// A file descriptor closed when it goes out of scope.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int descriptor = -1) : descriptor_(descriptor) { }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() { reset(); }

    int get() const { return descriptor_; }
    // Closes now; the close's own result.
    int reset()
    {
        const int result = descriptor_ >= 0 ? ::close(descriptor_) : 0;
        descriptor_ = -1;
        return result;
    }

private:
    int descriptor_;
};

class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_ {};
};

// The last `limit` bytes of what a tool printed.
class OutputTail {
public:
    void append(const char* data, qsizetype size)
    {
        bytes_.append(data, size);
        // With 65,530 bytes kept and 100 more appended, the size is 65,630, so the oldest 94 bytes
        // go and 65,536 remain.
        if (bytes_.size() > FileConverterProcessRunner::keptOutputBytes) {
            bytes_.remove(0, bytes_.size() - FileConverterProcessRunner::keptOutputBytes);
            // The cut may fall inside a character: drop its continuation bytes.
            qsizetype start = 0;
            // UTF-8 continuation bytes have the form 10xxxxxx. If the cut splits C3 A9, the
            // leftover A9 gives 0x80 under the mask and is skipped; left in place, it would make
            // message() reject the whole text.
            while (start < bytes_.size() && (static_cast<unsigned char>(bytes_.at(start)) & 0xC0) == 0x80) {
                ++start;
            }
            bytes_.remove(0, start);
        }
    }

    // The text trimmed; none when it is empty or not UTF-8.
    std::optional<QString> message() const
    {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = QString(decoder.decode(bytes_)).trimmed();
        // The error flag is set by the decoding above, so it can only be asked afterwards.
        return decoder.hasError() || text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }

private:
    QByteArray bytes_;
};

// Reads what the tool prints until it exits. A child of the tool that keeps the pipe open does not hold the
// run: once the tool has exited, what is there is read and the rest left. Without `exitDescriptor`, reads to
// the end of the output. A tool still there the grace period after the cancellation is killed.
void readUntilExit(int descriptor, int exitDescriptor, OutputTail& tail, FileConverterProcessHandle& handle)
{
    using Clock = std::chrono::steady_clock;
    char buffer[16384];
    bool pipeOpen = true;
    std::optional<Clock::time_point> killAt;
    bool killed = false;
    for (;;) {
        if (exitDescriptor < 0 && !pipeOpen) {
            // No way to see the exit: the end of the output stands for it.
            return;
        }
        // poll skips negative descriptors and leaves their revents at 0, so the three indexes keep
        // their meaning when an entry is switched off. The cancel descriptor must be dropped after
        // its first report: it stays readable and would wake every later poll at once.
        pollfd ends[3] = {{exitDescriptor, POLLIN, 0}, {pipeOpen ? descriptor : -1, POLLIN, 0},
            {killAt ? -1 : handle.cancelledDescriptor(), POLLIN, 0}};
        // The wait is recomputed each round from a fixed deadline. If output wakes the loop 500 ms
        // after the cancellation, the next poll waits about 1500 ms, not 2000. The floor of 0
        // matters because a negative timeout means waiting without end.
        const int timeout = killAt && !killed
            ? int(std::max<qint64>(
                  0, std::chrono::duration_cast<std::chrono::milliseconds>(*killAt - Clock::now()).count()))
            : -1;
        const int ready = ::poll(ends, 3, timeout);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (ends[2].revents != 0) {
            killAt = Clock::now() + std::chrono::milliseconds(FileConverterProcessRunner::terminationGraceMilliseconds);
        }
        // poll returns 0 only on a timeout, and a finite timeout is set only while a kill is
        // pending, so here the grace period has run out. The loop then goes on without a timeout
        // until the exit shows.
        if (ready == 0 && killAt && !killed) {
            handle.kill();
            killed = true;
            continue;
        }
        const bool exited = (ends[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        if (pipeOpen && ends[1].revents != 0) {
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count > 0) {
                tail.append(buffer, count);
                // Going back to poll loses no exit seen in this round, since the exit descriptor
                // stays readable.
                continue;
            }
            // End of output or a read error closes the pipe for this loop; an interrupted read
            // leaves it open for another try.
            pipeOpen = count < 0 && errno == EINTR;
        }
        if (exited) {
            ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
            // In non-blocking mode an empty pipe makes read fail instead of waiting, which ends
            // the loop even when a surviving child still holds the write end.
            for (ssize_t count = 1; pipeOpen && count > 0;) {
                count = ::read(descriptor, buffer, sizeof buffer);
                if (count > 0) {
                    tail.append(buffer, count);
                }
            }
            return;
        }
    }
}

// Waits for the exit without reaping, marks it, then reaps: no signal can reach a reused id.
int waitForExit(pid_t process, FileConverterProcessHandle& handle)
{
    siginfo_t info {};
    // WNOWAIT leaves the exited process as a zombie, so its id cannot be reused before
    // markExited() has run.
    while (::waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    handle.markExited();
    int status = 0;
    while (::waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool ended by a signal yields the signal's number, so it counts as a failure: SIGKILL
    // gives 9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : status;
}

} // namespace

QString FileConverterProcessRunner::run(const QString& executablePath, const QStringList& arguments,
    const std::optional<QString>& standardOutputPath, FileConverterCancellation& cancellation)
{
    auto handle = std::make_shared<FileConverterProcessHandle>();
    cancellation.setHandler([handle] { handle->cancel(); });
    // Clears the handler on every way out of run(), thrown errors included.
    struct HandlerRemoval {
        FileConverterCancellation& cancellation;
        ~HandlerRemoval() { cancellation.clearHandler(); }
    } removal {cancellation};
    if (handle->isCancelled()) {
        throw FileConverterError::cancellation();
    }
    const QString toolName = QFileInfo(executablePath).fileName();

    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw FileConverterError::system(errno, QStringLiteral("Could not start %1").arg(toolName));
    }
    OwnedDescriptor readEnd(pipeEnds[0]);
    OwnedDescriptor writeEnd(pipeEnds[1]);
    OwnedDescriptor outputFile(standardOutputPath
            ? ::open(QFile::encodeName(*standardOutputPath).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
            : -1);
    if (standardOutputPath && outputFile.get() < 0) {
        throw FileConverterError::system(errno, QStringLiteral("Could not create the output file"));
    }

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicates on 0, 1 and 2 survive the exec, while the pipe and output file opened above
    // are close-on-exec and do not reach the tool under their own numbers.
    posix_spawn_file_actions_adddup2(
        actions.get(), outputFile.get() >= 0 ? outputFile.get() : writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDERR_FILENO);

    const QByteArray path = QFile::encodeName(executablePath);
    std::vector<QByteArray> encoded {path};
    for (const QString& argument : arguments) {
        encoded.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    // argv points into the buffers of `encoded`, which therefore must stay alive and unchanged
    // until posix_spawn returns.
    for (QByteArray& argument : encoded) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    char pathVariable[] = "PATH=/usr/bin:/bin:/usr/sbin:/sbin";
    char* environment[] = {pathVariable, nullptr};

    pid_t process = 0;
    const int spawnError = ::posix_spawn(&process, path.constData(), actions.get(), nullptr, argv.data(), environment);
    if (spawnError != 0) {
        throw FileConverterError::system(spawnError, QStringLiteral("Could not start %1").arg(toolName));
    }
    // The parent's copy of the write end has to go, or the pipe would never report its end.
    writeEnd.reset();
    // A false result means cancel() ran before the id was known and could signal nothing, so the
    // signal is sent here. The process has not been reaped yet, so the id is still its own.
    if (!handle->attach(process)) {
        ::kill(process, SIGTERM);
    }

    // Readable once the tool has exited; pidfd_open needs Linux 5.3.
    const OwnedDescriptor exitDescriptor(int(::syscall(SYS_pidfd_open, process, 0)));
    OutputTail tail;
    readUntilExit(readEnd.get(), exitDescriptor.get(), tail, *handle);
    const int status = waitForExit(process, *handle);
    // Some file systems report a failed write only at close, so the result is checked before the
    // run can count as a success.
    if (outputFile.reset() != 0) {
        throw FileConverterError::system(errno, QStringLiteral("Could not write the output file"));
    }
    // Checked before the status, because a tool ended by the cancellation usually has a non-zero
    // status and would otherwise be reported as a converter failure.
    if (handle->isCancelled()) {
        throw FileConverterError::cancellation();
    }
    if (status != 0) {
        throw FileConverterError::converter(status, tail.message().value_or(silentFailureMessage));
    }
    return tail.message().value_or(QString());
}

} // namespace larkspire
