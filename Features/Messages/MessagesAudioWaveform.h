#pragma once

// The bar heights an audio message's row draws: the peaks of the file's
// blocks reduced or stretched to a number of bars and normalised to the
// loudest, each at least `minimumBar`; and the placeholder drawn until the
// file's own waveform is known.

#include <QList>

namespace larkspire {

class MessagesAudioWaveform {
public:
    static constexpr int barCount = 36;
    static constexpr float minimumBar = 0.14F;

    static QList<qreal> placeholder();
    // Empty when there are no peaks or no bars.
    static QList<qreal> normalizedSamples(const QList<float>& peaks, int count);
};

} // namespace larkspire
