/*
 * Reads a regular file into memory through one descriptor, up to a cap. Both public methods share
 * one routine and differ in a flag: with it a file over the cap is refused, without it the
 * contents are cut at the cap. The type and size are taken from the open descriptor, so they
 * describe the very file that is then read, even if the path is replaced meanwhile.
 */
#include "Foundation/BoundedFileReader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

namespace {

class ScopedDescriptor {
public:
    explicit ScopedDescriptor(int descriptor) : descriptor_(descriptor) { }
    ~ScopedDescriptor()
    {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    // A copy would close the same descriptor a second time.
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

} // namespace

BoundedFileReader::Result BoundedFileReader::read(const QString& path, qint64 maximumBytes)
{
    return readRegularFile(path, maximumBytes, true);
}

BoundedFileReader::Result BoundedFileReader::readStart(const QString& path, qint64 maximumBytes)
{
    return readRegularFile(path, maximumBytes, false);
}

BoundedFileReader::Result BoundedFileReader::readRegularFile(
    const QString& path, qint64 maximumBytes, bool isWholeRequired)
{
    const ScopedDescriptor descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.get() < 0) {
        return {errno == ENOENT ? Outcome::missing : Outcome::unopenable, {}, errno};
    }
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {Outcome::notRegularFile, {}, 0};
    }
    // An early refusal that saves reading; a file that grows later is caught after the loop.
    if (isWholeRequired && status.st_size > maximumBytes) {
        return {Outcome::tooLarge, {}, 0};
    }
    // One byte more than the cap tells a file that grew since fstat().
    QByteArray contents(static_cast<qsizetype>(std::min<qint64>(status.st_size, maximumBytes) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < contents.size()) {
        const ssize_t count = ::read(descriptor.get(), contents.data() + filled, contents.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return {Outcome::unreadable, {}, errno};
        }
        if (count == 0) {
            break;
        }
        filled += count;
        // A full buffer within the cap means the file outgrew its fstat() size, so the buffer
        // doubles, to at most one byte past the cap. With a cap of 100 and a size of 10 it goes
        // 11, 22, 44, 88, 101.
        if (filled == contents.size() && filled <= maximumBytes) {
            contents.resize(std::min<qint64>(maximumBytes + 1, filled * 2));
        }
    }
    if (filled > maximumBytes && isWholeRequired) {
        return {Outcome::tooLarge, {}, 0};
    }
    // Drops the extra byte that readStart() may have read, and the unused, uninitialized end of
    // the buffer.
    filled = std::min<qsizetype>(filled, maximumBytes);
    contents.resize(filled);
    return {Outcome::read, std::move(contents), 0};
}

} // namespace larkspire
