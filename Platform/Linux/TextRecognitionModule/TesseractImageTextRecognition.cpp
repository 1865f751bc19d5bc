/*
 * Recognises the text lines of an image and returns each with its pixel box. The image is turned
 * into 8-bit gray, handed to the calling thread's engine and read back line by line through a
 * result iterator. The engine outlives the call, while the page data is cleared on every way out
 * once it has been set. Cancellation is looked at before the recognition, during it through a
 * hook, and after it.
 */
#include "Platform/Linux/TextRecognitionModule/TesseractImageTextRecognition.h"

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <omp.h>

#include <memory>

namespace larkspire {

namespace {

// Tesseract calls this while it recognises; relaxed order is enough because the flag guards no
// other data.
bool tesseractShouldCancel(void* flag, int)
{
    return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed);
}

// GetUTF8Text hands over a new[] array, hence the array form of unique_ptr; the line break
// Tesseract ends a line with is cut off.
QString tesseractLineText(const tesseract::ResultIterator& lines)
{
    const std::unique_ptr<char[]> text(lines.GetUTF8Text(tesseract::RIL_TEXTLINE));
    QString line = text ? QString::fromUtf8(text.get()) : QString();
    if (line.endsWith(QLatin1Char('\n'))) {
        line.chop(1);
    }
    return line;
}

// One engine per thread, made on the thread's first recognition: loading the
// model costs a good part of a recognition, and an engine serves one thread.
tesseract::TessBaseAPI* tesseractEngine()
{
    thread_local std::unique_ptr<tesseract::TessBaseAPI> engine;
    // A failed Init is remembered, so this thread does not try to load the model again for every
    // image.
    thread_local bool isUnavailable = false;
    if (!engine && !isUnavailable) {
        // The OpenMP thread count is a setting of the calling thread, so each thread that makes an
        // engine sets it for itself.
        omp_set_num_threads(1);
        auto made = std::make_unique<tesseract::TessBaseAPI>();
        if (made->Init(nullptr, TesseractImageTextRecognition::language, tesseract::OEM_LSTM_ONLY) != 0) {
            isUnavailable = true;
        } else {
            // A second pass over every doubtful line as light-on-dark text doubles the time for screenshots.
            made->SetVariable("tessedit_do_invert", "0");
            engine = std::move(made);
        }
    }
    // The thread keeps ownership: the pointer must not be deleted or passed to another thread.
    return engine.get();
}

} // namespace

ImageTextRecognition::Result TesseractImageTextRecognition::recognize(
    const QImage& image, const std::atomic<bool>& isCancelled) const
{
    if (image.isNull()) {
        return {{}, Failure::unreadableImage};
    }
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (gray.isNull()) {
        return {{}, Failure::unreadableImage};
    }
    tesseract::TessBaseAPI* engine = tesseractEngine();
    if (engine == nullptr) {
        return {{}, Failure::unavailable};
    }
    // Asked after the engine is there, since loading the model may have taken a while.
    if (isCancelled.load()) {
        return {{}, Failure::cancelled};
    }
    // The page and its results go with this recognition; the model stays.
    const std::unique_ptr<tesseract::TessBaseAPI, void (*)(tesseract::TessBaseAPI*)> page(
        engine, [](tesseract::TessBaseAPI* used) { used->Clear(); });
    // One byte per pixel, but the row step is not the width: QImage pads rows to 4 bytes, so a
    // width of 10 has a step of 12.
    engine->SetImage(gray.constBits(), gray.width(), gray.height(), 1, static_cast<int>(gray.bytesPerLine()));
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &tesseractShouldCancel;
    // The hook takes a plain void pointer; it only reads the flag, so casting const away changes
    // nothing.
    monitor.cancel_this = const_cast<std::atomic<bool>*>(&isCancelled);
    const int recognized = engine->Recognize(&monitor);
    // Comes before the check of the return code, so a cancelled run is never reported as an
    // unreadable image.
    if (isCancelled.load()) {
        return {{}, Failure::cancelled};
    }
    if (recognized != 0) {
        return {{}, Failure::unreadableImage};
    }
    Result result;
    // Declared after `page`, so the iterator is destroyed before Clear() drops the results it
    // points into.
    const std::unique_ptr<tesseract::ResultIterator> lines(engine->GetIterator());
    if (!lines || lines->Empty(tesseract::RIL_TEXTLINE)) {
        // An image without text is a success with no lines, not a failure.
        return result;
    }
    do {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        if (!lines->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom)) {
            // In a do-while loop this jumps to the Next() condition, so a line without a box is
            // skipped and the walk goes on.
            continue;
        }
        // Tesseract's right and bottom lie just outside the box, while QRect's corner points are
        // inside: 10 to 20 becomes 10 to 19, a width of 10.
        result.lines.append({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), tesseractLineText(*lines)});
    } while (lines->Next(tesseract::RIL_TEXTLINE));
    return result;
}

} // namespace larkspire
