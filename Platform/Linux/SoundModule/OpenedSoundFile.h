#pragma once

// A chosen sound file opened for its decoder, held open while it decodes. Only
// a regular file opens: the name is opened without waiting (a FIFO or a
// device in its place cannot hold the opening thread) and what was opened is
// checked, so a link to a device, a FIFO or a folder is refused whatever the
// name looked like a moment before. The decoder reads what was checked,
// through the descriptor's own name, not the file's name again.

#include <QString>

#include <optional>

namespace larkspire {

class OpenedSoundFile final {
public:
    // Empty where `file` is no regular file with something in it.
    static std::optional<OpenedSoundFile> open(const QString& file);

    OpenedSoundFile(OpenedSoundFile&& other) noexcept;
    OpenedSoundFile& operator=(OpenedSoundFile&&) = delete;
    OpenedSoundFile(const OpenedSoundFile&) = delete;
    OpenedSoundFile& operator=(const OpenedSoundFile&) = delete;
    ~OpenedSoundFile();

    // The name under which the decoder reads the opened file.
    QString decoderPath() const;
    qint64 size() const { return size_; }

private:
    OpenedSoundFile(int descriptor, qint64 size) : descriptor_(descriptor), size_(size) { }

    int descriptor_;
    qint64 size_;
};

} // namespace larkspire
