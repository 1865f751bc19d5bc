/*
 * Shrinks artwork to a small working size, blurs it, strengthens its colours and caches the
 * finished image. The small size keeps the per-pixel loops affordable, as their cost grows with
 * both the pixel count and the radius. All steps after the scaling rely on 32-bit premultiplied
 * pixels.
 */
#include "Features/NowPlaying/Artwork/NowPlayingArtworkBlurProcessor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace larkspire {

NowPlayingArtworkBlurProcessor& NowPlayingArtworkBlurProcessor::shared()
{
    static NowPlayingArtworkBlurProcessor processor;
    return processor;
}

double NowPlayingArtworkBlurProcessor::gaussianRadius(double blurRadius)
{
    // A radius of 60 gives 9.6; anything up to 50 gives the floor of 8.
    return std::max(blurRadius * 0.16, 8.0);
}

QString NowPlayingArtworkBlurProcessor::cacheKey(const QImage& artwork, double blurRadius, double saturation)
{
    // Rounding lets nearly equal settings share an entry: radii 60.01 and 60.04 both become
    // "60.0".
    return QStringLiteral("%1_%2_%3")
        .arg(artwork.cacheKey())
        .arg(QString::number(blurRadius, 'f', 1), QString::number(saturation, 'f', 2));
}

std::optional<QImage> NowPlayingArtworkBlurProcessor::blurredImage(
    const QImage& artwork, double blurRadius, double saturation)
{
    if (artwork.isNull() || artwork.width() <= 0 || artwork.height() <= 0) {
        return std::nullopt;
    }
    const QString key = cacheKey(artwork, blurRadius, saturation);
    if (const QImage* cached = cache_.object(key)) {
        return *cached;
    }
    // The smaller ratio brings the longer side to workingSize and keeps the proportions. The lower
    // bound of 1 below keeps a very thin artwork from rounding to no pixels.
    const double k = std::min(double(workingSize) / artwork.width(), double(workingSize) / artwork.height());
    const QSize target(
        std::max(1, int(std::lround(artwork.width() * k))), std::max(1, int(std::lround(artwork.height() * k))));
    // A fast first cut of large artwork: the blur hides its roughness.
    QImage small = artwork.width() > 4 * target.width()
        ? artwork.scaled(target * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        : artwork;
    // The loops below read pixels as QRgb, so the format has to be 32-bit. Premultiplied colours
    // also average correctly, as transparent pixels add no colour of their own.
    small = small.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result = blurred(small, gaussianRadius(blurRadius));
    if (saturation != 1.0) {
        saturate(result, saturation);
    }
    cache_.insert(key, new QImage(result));
    return result;
}

QImage NowPlayingArtworkBlurProcessor::blurred(const QImage& image, double radius)
{
    // A separable Gaussian whose samples past the edges repeat the edge pixels.
    const double sigma = radius;
    // Beyond three sigma the weights are negligible. Sigma 8 reaches 24 pixels each way, which
    // makes 49 weights.
    const int reach = int(std::ceil(3 * sigma));
    std::vector<double> weights(std::size_t(2 * reach + 1));
    double total = 0;
    for (int i = -reach; i <= reach; ++i) {
        weights[std::size_t(i + reach)] = std::exp(-(i * i) / (2 * sigma * sigma));
        total += weights[std::size_t(i + reach)];
    }
    // The weights must sum to 1, or the blur would change the brightness.
    for (double& weight : weights) {
        weight /= total;
    }
    const int width = image.width();
    const int height = image.height();
    const auto pass = [&](const QImage& source, bool horizontal) {
        QImage out(source.size(), source.format());
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x) {
                double sum[4] = {0, 0, 0, 0};
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = horizontal ? std::clamp(x + i, 0, width - 1) : x;
                    const int sy = horizontal ? y : std::clamp(y + i, 0, height - 1);
                    const QRgb pixel = reinterpret_cast<const QRgb*>(source.constScanLine(sy))[sx];
                    const double weight = weights[std::size_t(i + reach)];
                    sum[0] += qRed(pixel) * weight;
                    sum[1] += qGreen(pixel) * weight;
                    sum[2] += qBlue(pixel) * weight;
                    sum[3] += qAlpha(pixel) * weight;
                }
                line[x] = qRgba(int(std::lround(sum[0])), int(std::lround(sum[1])), int(std::lround(sum[2])),
                    int(std::lround(sum[3])));
            }
        }
        return out;
    };
    // Rows first, then columns, gives the full two-dimensional blur: with 49 weights that is 98
    // reads per pixel instead of 2401.
    return pass(pass(image, true), false);
}

void NowPlayingArtworkBlurProcessor::saturate(QImage& image, double saturation)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Moves each channel away from the pixel's grey. At saturation 1.45 an opaque (200,
            // 100, 100) has grey 121.25 and becomes (235, 90, 90).
            const double grey = 0.2125 * qRed(pixel) + 0.7154 * qGreen(pixel) + 0.0721 * qBlue(pixel);
            const auto mixed = [&](int channel) {
                // Alpha is the upper limit because a premultiplied channel may not exceed it.
                return std::clamp(int(std::lround(grey + (channel - grey) * saturation)), 0, qAlpha(pixel));
            };
            line[x] = qRgba(mixed(qRed(pixel)), mixed(qGreen(pixel)), mixed(qBlue(pixel)), qAlpha(pixel));
        }
    }
}

} // namespace larkspire
