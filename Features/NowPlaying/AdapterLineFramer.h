#pragma once

// Cuts the adapter's standard output into lines. Bytes are consumed by
// offset, so a long line arriving in many reads is scanned once. An
// unfinished line longer than maximumLineBytes is dropped with everything up
// to its line feed.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace larkspire {

class AdapterLineFramer {
public:
    static constexpr qsizetype maximumLineBytes = 16 * 1024 * 1024;

    // Appends `bytes` and hands each complete, non-empty line (without its line
    // feed) to `line`, in order. True when an overlong line was dropped now.
    bool append(QByteArrayView bytes, const std::function<void(QByteArrayView)>& line);
    void clear();
    qsizetype pendingBytes() const { return buffer_.size() - start_; }

private:
    QByteArray buffer_;
    // Where the unconsumed bytes begin, and how far they were searched for a line feed.
    qsizetype start_ = 0;
    qsizetype scanned_ = 0;
    bool isDiscarding_ = false;
};

} // namespace larkspire
