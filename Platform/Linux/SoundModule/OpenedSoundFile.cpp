/*
 * Opens a sound file in two steps, first finding what the name stands for and then opening exactly
 * that for reading, so that the object owns one checked descriptor.
 */
#include "Platform/Linux/SoundModule/OpenedSoundFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace larkspire {

std::optional<OpenedSoundFile> OpenedSoundFile::open(const QString& file)
{
    if (file.isEmpty()) {
        return std::nullopt;
    }
    // A path-only descriptor first: what it names is looked at, and a device never opened.
    const int found = ::open(QFile::encodeName(file).constData(), O_PATH | O_CLOEXEC);
    if (found < 0) {
        return std::nullopt;
    }
    struct stat seen {};
    int descriptor = -1;
    // An empty file is refused here along with everything that is not regular.
    if (::fstat(found, &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_size > 0) {
        // A path-only descriptor cannot be read from. Opening its /proc name leads to the file
        // already looked at, even if the original name has since been given to another.
        descriptor = ::open(("/proc/self/fd/" + std::to_string(found)).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ::close(found);
    struct stat opened {};
    if (descriptor >= 0
        && (::fstat(descriptor, &opened) != 0 || opened.st_ino != seen.st_ino || opened.st_dev != seen.st_dev)) {
        ::close(descriptor);
        descriptor = -1;
    }
    if (descriptor < 0) {
        return std::nullopt;
    }
    return OpenedSoundFile(descriptor, qint64(opened.st_size));
}

// The source is left with -1, so only one object closes the descriptor.
OpenedSoundFile::OpenedSoundFile(OpenedSoundFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_)
{
}

OpenedSoundFile::~OpenedSoundFile()
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

QString OpenedSoundFile::decoderPath() const
{
    // Descriptor 7 gives "/proc/self/fd/7", which holds only in this process and while this object
    // lives.
    return QStringLiteral("/proc/self/fd/") + QString::number(descriptor_);
}

} // namespace larkspire
