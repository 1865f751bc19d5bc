/*
 * Turns a file's block peaks into a fixed number of bar heights, in two steps: resampling to
 * `count` bars, then scaling by the loudest bar.
 */
#include "MessagesAudioWaveform.h"

#include <algorithm>

namespace larkspire {

QList<qreal> MessagesAudioWaveform::placeholder()
{
    return {0.18, 0.24, 0.30, 0.42, 0.58, 0.76, 0.62, 0.86, 0.48, 0.70, 0.92, 0.56, 0.38, 0.64, 0.80, 0.74, 0.88, 0.46,
        0.68, 0.82, 0.54, 0.90, 0.72, 0.60, 0.84, 0.48, 0.76, 0.66, 0.52, 0.78, 0.58, 0.44, 0.34, 0.28, 0.22, 0.18};
}

QList<qreal> MessagesAudioWaveform::normalizedSamples(const QList<float>& peaks, int count)
{
    const qsizetype n = peaks.size();
    if (n == 0 || count < 1) {
        return {};
    }
    QList<float> bars(count);
    if (n >= count) {
        // Each bar is the loudest of its share of the blocks.
        for (int i = 0; i < count; ++i) {
            // Ten blocks in four bars give the ranges 0-2, 2-5, 5-7 and 7-10, end excluded, so no
            // block is skipped.
            const qsizetype start = i * n / count;
            const qsizetype end = std::min(std::max((i + 1) * n / count, start + 1), n);
            bars[i] = *std::max_element(peaks.begin() + start, peaks.begin() + end);
        }
    } else if (n >= 2) {
        // Fewer blocks than bars: drawn between neighbouring blocks.
        for (int j = 0; j < count; ++j) {
            // Three blocks over five bars give x = 0, 0.5, 1, 1.5, 2. Here count exceeds n, so the
            // divisor is at least 2.
            const double x = double(n - 1) * j / (count - 1);
            const qsizetype i0 = qsizetype(x);
            const qsizetype i1 = std::min(n - 1, i0 + 1);
            bars[j] = peaks[i0] + (peaks[i1] - peaks[i0]) * float(x - double(i0));
        }
    } else {
        bars.fill(peaks[0]);
    }
    const float loudest = *std::max_element(bars.begin(), bars.end());
    // The lower limit prevents a division by zero for silence, whose bars all come out at
    // minimumBar.
    const float divisor = loudest > 0.001F ? loudest : 0.001F;
    QList<qreal> samples;
    samples.reserve(count);
    for (const float bar : bars) {
        samples.append(qreal(std::max(bar / divisor, minimumBar)));
    }
    return samples;
}

} // namespace larkspire
