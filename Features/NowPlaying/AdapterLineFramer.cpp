/*
 * Collects bytes in one buffer with two offsets, where start_ never passes scanned_ and scanned_
 * never passes the buffer's size.
 */
#include "AdapterLineFramer.h"

namespace larkspire {

bool AdapterLineFramer::append(QByteArrayView bytes, const std::function<void(QByteArrayView)>& line)
{
    if (isDiscarding_) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            return false;
        }
        isDiscarding_ = false;
        bytes = bytes.sliced(end + 1);
    }
    buffer_.append(bytes);
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', scanned_);
        if (end < 0) {
            break;
        }
        if (end > start_) {
            line(QByteArrayView(buffer_).sliced(start_, end - start_));
        }
        start_ = end + 1;
        scanned_ = start_;
    }
    scanned_ = buffer_.size();
    if (start_ == buffer_.size()) {
        // Consumed bytes are cut off only when they fill more than half the buffer, so each move
        // is small: with 100 bytes and start_ at 60, 40 move down.
        buffer_.clear();
        start_ = scanned_ = 0;
    } else if (start_ > buffer_.size() / 2) {
        buffer_.remove(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    // Measured after the complete lines went out, so only the unfinished tail counts.
    if (pendingBytes() > maximumLineBytes) {
        clear();
        isDiscarding_ = true;
        return true;
    }
    return false;
}

void AdapterLineFramer::clear()
{
    buffer_.clear();
    start_ = scanned_ = 0;
    isDiscarding_ = false;
}

} // namespace larkspire
