#pragma once

// Audio and video conversions by ffmpeg, on the conversion's worker thread. Audio takes the format's codes
// (file format → muxer, data format → encoder) and, for AAC, M4A, MP3 and OGG, the quality's bit rate.
// Video runs the first export preset of the quality for which a session can be made.

#include "Features/FileConverter/Services/FileConverterCancellation.h"
#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QString>
#include <QStringList>

namespace larkspire {

class FileConverterMediaTranscoder {
public:
    FileConverterMediaTranscoder() = delete;

    // ffmpeg's arguments for an audio conversion. Throws code 12 for a format without audio codes.
    static QStringList audioArguments(const QString& sourcePath, FileConverterOutputFormat format,
        const QString& outputPath, const FileConverterConversionOptions& options);
    // Throws FileConverterError: code 12, or the tool's.
    static void convertAudio(const QString& sourcePath, FileConverterOutputFormat format, const QString& outputPath,
        const FileConverterConversionOptions& options, FileConverterCancellation& cancellation);
    // Throws FileConverterError: codes 7, 8, 9, 10, or the tool's.
    static void convertVideo(const QString& sourcePath, FileConverterOutputFormat format, const QString& outputPath,
        const FileConverterConversionOptions& options, FileConverterCancellation& cancellation);
};

} // namespace larkspire
