#pragma once

// The artwork backdrop's image: the artwork shrunk to 160 pixels on its
// longer side (smaller artwork is enlarged), blurred with edges that do not
// fade, and its colours strengthened. Results are kept by artwork, blur radius
// (to a tenth) and saturation (to a hundredth), so showing the same artwork
// again costs nothing; the cache keeps the 32 latest results, the platform
// offering no memory-pressure eviction. Main thread only.

#include <QCache>
#include <QImage>
#include <QString>

#include <optional>

namespace larkspire {

class NowPlayingArtworkBlurProcessor {
public:
    static constexpr int workingSize = 160;
    static constexpr int cacheEntries = 32;

    // None for artwork without pixels.
    std::optional<QImage> blurredImage(const QImage& artwork, double blurRadius, double saturation);
    // The blur's radius in working pixels.
    static double gaussianRadius(double blurRadius);
    static QString cacheKey(const QImage& artwork, double blurRadius, double saturation);

    static NowPlayingArtworkBlurProcessor& shared();

private:
    static QImage blurred(const QImage& image, double radius);
    static void saturate(QImage& image, double saturation);

    QCache<QString, QImage> cache_ {cacheEntries};
};

} // namespace larkspire
