#pragma once

// The settings one conversion runs with, copied from the media-and-files settings when it starts, so that later
// changes of the settings do not reach it.

#include "Core/Settings/FileConverterAudioQuality.h"
#include "Core/Settings/FileConverterExistingFileBehavior.h"
#include "Core/Settings/FileConverterOutputLocation.h"
#include "Core/Settings/FileConverterVideoQuality.h"

#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

class MediaAndFilesSettingsStore;

struct FileConverterConversionOptions {
    FileConverterOutputLocation outputLocation = FileConverterOutputLocation::sameFolder;
    FileConverterExistingFileBehavior existingFileBehavior = FileConverterExistingFileBehavior::createUniqueName;
    QString filenameSuffix = QStringLiteral("-converted");
    // 0.1 to 1.0.
    double imageQuality = 0.92;
    FileConverterVideoQuality videoQuality = FileConverterVideoQuality::high;
    FileConverterAudioQuality audioQuality = FileConverterAudioQuality::high;

    // The six converter settings as stored now, the image quality kept within 0.1 to 1.0.
    static FileConverterConversionOptions fromSettings(const MediaAndFilesSettingsStore& settings);

    static double clampedImageQuality(double quality);

    bool operator==(const FileConverterConversionOptions&) const = default;
};

// The media export presets tried for a video quality, in order.
enum class FileConverterExportPreset { passthrough, highestQuality, mediumQuality, lowQuality };
QList<FileConverterExportPreset> exportPresetNames(FileConverterVideoQuality quality);

// Bits per second for the lossy audio formats; none at source quality.
std::optional<int> audioBitRate(FileConverterAudioQuality quality);

} // namespace larkspire
