/*
 * Copies the stored converter settings into a plain value and translates quality choices into
 * terms an encoder can use: an ordered list of export presets for video and a bit rate for audio.
 */
#include "Features/FileConverter/Services/FileConverterConversionOptions.h"

#include "Core/Settings/MediaAndFilesSettingsStore.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

FileConverterConversionOptions FileConverterConversionOptions::fromSettings(const MediaAndFilesSettingsStore& settings)
{
    return {
        .outputLocation = settings.fileConverterOutputLocation.value(),
        .existingFileBehavior = settings.fileConverterExistingFileBehavior.value(),
        .filenameSuffix = settings.fileConverterFilenameSuffix.value(),
        .imageQuality = clampedImageQuality(settings.fileConverterImageQuality.value()),
        .videoQuality = settings.fileConverterVideoQuality.value(),
        .audioQuality = settings.fileConverterAudioQuality.value(),
    };
}

// std::clamp would hand a NaN back, as comparisons with it are false, hence the separate test.
// 0.05 becomes 0.1, 1.7 becomes 1.0 and 0.92 stays.
double FileConverterConversionOptions::clampedImageQuality(double quality)
{
    // A stored NaN is no quality at all: the least one.
    return std::isnan(quality) ? 0.1 : std::clamp(quality, 0.1, 1.0);
}

// The order matters: the first preset is the chosen quality, the rest are fallbacks. Small, for
// example, climbs through low, medium and highest before it falls back to copying the streams.
QList<FileConverterExportPreset> exportPresetNames(FileConverterVideoQuality quality)
{
    using Preset = FileConverterExportPreset;
    switch (quality) {
    case FileConverterVideoQuality::passthrough:
        return {Preset::passthrough, Preset::highestQuality};
    case FileConverterVideoQuality::high:
        return {Preset::highestQuality, Preset::passthrough};
    case FileConverterVideoQuality::medium:
        return {Preset::mediumQuality, Preset::highestQuality, Preset::passthrough};
    case FileConverterVideoQuality::small:
        return {Preset::lowQuality, Preset::mediumQuality, Preset::highestQuality, Preset::passthrough};
    }
    return {Preset::highestQuality, Preset::passthrough};
}

// At 160000 bits per second a minute of sound takes about 1.2 MB. An empty result means no target
// rate is set.
std::optional<int> audioBitRate(FileConverterAudioQuality quality)
{
    switch (quality) {
    case FileConverterAudioQuality::source:
        return std::nullopt;
    case FileConverterAudioQuality::high:
        return 256000;
    case FileConverterAudioQuality::medium:
        return 160000;
    case FileConverterAudioQuality::small:
        return 96000;
    }
    return std::nullopt;
}

} // namespace larkspire
