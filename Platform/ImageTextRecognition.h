#pragma once

// Reads the lines of text an image shows, on the device: each line with its
// box in the image's pixels (y down) and its text, in the recogniser's order.
// Recognition blocks the calling thread; `isCancelled` may be set from any
// thread and ends a recognition under way within a moment.
//
// Implementations: OnDemandImageTextRecognition (Linux: Tesseract's English
// model, from a module loaded on first use) and InactiveImageTextRecognition
// (no recogniser: every recognition fails as unavailable).

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <atomic>
#include <optional>

namespace larkspire {

struct RecognizedTextLine {
    QRect box;
    QString text;
    bool operator==(const RecognizedTextLine&) const = default;
};

class ImageTextRecognition {
public:
    enum class Failure { unavailable, unreadableImage, cancelled };
    struct Result {
        QList<RecognizedTextLine> lines;
        // Set when nothing was recognised because of it.
        std::optional<Failure> failure;
    };

    virtual ~ImageTextRecognition() = default;

    virtual Result recognize(const QImage& image, const std::atomic<bool>& isCancelled) const = 0;

protected:
    ImageTextRecognition() = default;
    ImageTextRecognition(const ImageTextRecognition&) = default;
    ImageTextRecognition& operator=(const ImageTextRecognition&) = default;
};

} // namespace larkspire
