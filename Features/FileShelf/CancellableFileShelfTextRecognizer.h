#pragma once

// One recognition of the text an image file shows, which another thread may
// stop: cancel() marks it cancelled for good, ends a recognition under way
// within a moment and makes one that has not begun fail at once. The lines
// read top to bottom and, within a line (centres at most 2 % of the image's
// height apart), left to right, joined with line feeds. One per inspection.

#include "Platform/ImageTextRecognition.h"

#include <QString>

#include <atomic>
#include <optional>

namespace larkspire {

class CancellableFileShelfTextRecognizer {
public:
    static constexpr double lineTolerance = 0.02;
    // Decoding is refused beyond this, which holds the 50 MP an inspection reads at four bytes a pixel.
    static constexpr qint64 imageAllocationLimitBytes = qint64(256) * 1024 * 1024;

    enum class Failure { cancelled, unreadableImage, unavailable };
    struct Outcome {
        // The joined lines; empty when nothing was found or on failure.
        QString text;
        std::optional<Failure> failure;
    };

    explicit CancellableFileShelfTextRecognizer(const ImageTextRecognition& recognition);

    // Blocks the calling thread while the image is read and recognised.
    Outcome recognizeText(const QString& path);
    // Any thread, any number of times.
    void cancel();
    bool isCancelled() const { return isCancelled_.load(); }

    // Sorts the lines into reading order for an image `imageHeight` pixels high.
    static void orderForReading(QList<RecognizedTextLine>& lines, int imageHeight);

private:
    const ImageTextRecognition& recognition_;
    std::atomic<bool> isCancelled_ = false;
};

} // namespace larkspire
