/*
 * Finds out whether a file decodes by asking for its first buffer on a queue, with a timer racing
 * against it. Both sides share one Question, which passes on whichever answer comes first and
 * ignores the other. Refused files, decoding errors and timeouts all answer false.
 */
#include "Platform/Linux/SoundModule/SoundFileDecodeCheck.h"

#include "Platform/Linux/SoundModule/FloatSampleDecoding.h"
#include "Platform/Linux/SoundModule/OpenedSoundFile.h"

#include "Foundation/MainThread.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <memory>
#include <utility>

namespace larkspire::SoundFileDecodeCheck {

namespace {

// One question: the first of the decoding's answer and the time limit counts.
struct Question {
    std::function<void(bool)> done;
    std::atomic<bool> isAnswered {false};

    void answer(bool decodes)
    {
        if (!isAnswered.exchange(true)) {
            // Moving done out frees what it captured right after the call, even while the losing
            // side still holds the Question.
            std::exchange(done, nullptr)(decodes);
        }
    }
};

} // namespace

void check(const QString& file, QObject* context, std::function<void(bool decodes)> done, SerialQueue& queue,
    const std::atomic<bool>& isClosing, int timeLimitMilliseconds)
{
    auto question = std::make_shared<Question>();
    question->done = std::move(done);
    QTimer::singleShot(timeLimitMilliseconds, context, [question] { question->answer(false); });
    // Started here rather than on the queue, so waiting counts: after 1500 ms behind other work, a
    // limit of 2000 leaves 500 for decoding.
    const QDeadlineTimer deadline(timeLimitMilliseconds);
    // isClosing is captured by reference and must outlive the queued work.
    queue.async([file, context, question, deadline, &isClosing] {
        bool decodes = false;
        if (const std::optional<OpenedSoundFile> opened = OpenedSoundFile::open(file)) {
            const QString error = FloatSampleDecoding::decode(
                opened->decoderPath(),
                [&decodes](const float*, qsizetype frames, const QAudioFormat&) {
                    // One buffer settles it: returning false ends the decoding, and a buffer
                    // without frames counts as not decoded.
                    decodes = frames > 0;
                    return false;
                },
                isClosing, deadline);
            decodes = decodes && error.isEmpty();
        }
        postToMainThread(context, [question, decodes] { question->answer(decodes); });
    });
}

} // namespace larkspire::SoundFileDecodeCheck
