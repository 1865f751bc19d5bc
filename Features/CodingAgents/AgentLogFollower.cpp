/*
 * Opens the log anew for each read, picks the start from the last offset and the file's present
 * size, and reads to the end. The new bytes join the unended line kept from the previous read,
 * complete lines go to the parser, and the tail waits in remainder_. offset_, remainder_ and
 * isSkippingLine_ together describe one position in the file, so when the start jumps the other
 * two are reset.
 */
#include "AgentLogFollower.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

// Closes the descriptor however the read ends.
class FollowerDescriptor {
public:
    explicit FollowerDescriptor(int fd) : fd_(fd) { }
    FollowerDescriptor(const FollowerDescriptor&) = delete;
    FollowerDescriptor& operator=(const FollowerDescriptor&) = delete;
    ~FollowerDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Shorter lines could hold no more than an empty object, so they are not worth a JSON read.
constexpr qsizetype followerShortestLine = 3;
constexpr qsizetype followerChunk = 256 * 1024;

} // namespace

AgentLogFollower::AgentLogFollower(QString path, AIUsageTool tool) : path_(std::move(path)), parser_(path_, tool)
{
}

bool AgentLogFollower::readAppended()
{
    // Non-blocking, so that opening a FIFO named like a log cannot wait for a writer.
    FollowerDescriptor file(::open(path_.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const qint64 size = status.st_size;
    // A copy, because parser_ may be replaced below and the return value compares against it.
    const AgentSession before = parser_.session();

    qint64 start = 0;
    bool dropsPartialLine = false;
    if (!offset_ || quint64(size) < *offset_) {
        // No offset yet, or a file shorter than it: a 3 MiB log starts at 2 MiB, possibly inside a
        // line, while a 10 KiB log starts at 0.
        start = std::max<qint64>(size - firstReadWindow, 0);
        dropsPartialLine = size > firstReadWindow;
        remainder_.clear();
        isSkippingLine_ = false;
        if (offset_) {
            parser_ = AgentSessionParser(path_, before.tool);
        }
    } else {
        start = qint64(*offset_);
    }
    // Applies only when resuming: with the offset at 1 MiB and a size of 6 MiB, 5 MiB are unread,
    // so reading starts at 2 MiB and the remainder, which no longer adjoins it, is dropped.
    if (size - start > backlogLimit) {
        start = size - backlogLimit;
        remainder_.clear();
        isSkippingLine_ = false;
        dropsPartialLine = true;
    }

    if (::lseek(file.get(), start, SEEK_SET) != start) {
        return false;
    }
    // Room for what the size promised, and more if the file grows while it is read.
    QByteArray bytes(size - start + followerChunk, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (bytes.size() - used < followerChunk) {
            bytes.resize(bytes.size() + followerChunk);
        }
        const ssize_t count = ::read(file.get(), bytes.data() + used, size_t(bytes.size() - used));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // offset_ has not moved yet, so the next call tries again.
            return false;
        }
        if (count == 0) {
            break;
        }
        used += count;
    }
    bytes.truncate(used);
    // Counted from the bytes read, not from size: the file may have grown since fstat.
    offset_ = quint64(start) + quint64(bytes.size());

    QByteArray buffer = remainder_ + bytes;
    if (dropsPartialLine || isSkippingLine_) {
        const qsizetype lineFeed = buffer.indexOf('\n');
        if (lineFeed >= 0) {
            buffer.remove(0, lineFeed + 1);
            isSkippingLine_ = false;
        } else if (isSkippingLine_) {
            buffer.clear();
        }
    }
    remainder_ = consumeLines(buffer, parser_);
    if (remainder_.size() > remainderLimit) {
        remainder_.clear();
        isSkippingLine_ = true;
    }
    return parser_.session() != before;
}

QByteArray AgentLogFollower::consumeLines(const QByteArray& buffer, AgentSessionParser& parser)
{
    AgentJsonLine line;
    qsizetype lineStart = 0;
    for (qsizetype lineFeed = buffer.indexOf('\n'); lineFeed >= 0; lineFeed = buffer.indexOf('\n', lineStart)) {
        const qsizetype length = lineFeed - lineStart;
        // The raw view copies nothing; it stays valid because buffer outlives every use of line
        // here.
        if (length >= followerShortestLine
            && line.read(QByteArray::fromRawData(buffer.constData() + lineStart, length))) {
            if (parser.session().tool == AIUsageTool::claudeCode) {
                parser.consumeClaude(line);
            } else {
                parser.consumeCodex(line);
            }
        }
        lineStart = lineFeed + 1;
    }
    return buffer.sliced(lineStart);
}

} // namespace larkspire
