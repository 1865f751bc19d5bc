#pragma once

// One media export by ffmpeg: the source, the preset it runs with and the container it writes. A session can
// be made for a source in which ffprobe finds a stream. The pass-through preset copies the streams and fits
// only containers whose muxer takes every one of them; the other presets encode H.264 (CRF 18, 23 or 28, 4:2:0,
// each side rounded up to an even size) with AAC, which every offered container takes. Both tools open inputs through
// inputOptions(). Runs on the conversion's worker thread; cancelling stops the tool.

#include "Features/FileConverter/Services/FileConverterCancellation.h"
#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

class FileConverterExportSession {
public:
    static const QString ffmpegPath;
    static const QString ffprobePath;
    // What ffmpeg and ffprobe take before a source: local files only, read by the demuxers of the audio and
    // video files the converter offers a conversion for. No playlist or list format (HLS, concat, image
    // sequences and their kind) is among them: such a file named as a media file is refused, so it can
    // neither reach an address nor pull another local file into the output.
    static const QStringList inputOptions;

    // None when ffprobe finds no stream in the source. Throws the cancellation error.
    static std::optional<FileConverterExportSession> create(
        const QString& sourcePath, FileConverterExportPreset preset, FileConverterCancellation& cancellation);

    FileConverterExportPreset preset() const { return preset_; }
    // Whether this session can write `format` (a video format). Throws the cancellation error.
    bool supportsContainer(FileConverterOutputFormat format, FileConverterCancellation& cancellation) const;
    // Writes the source to `outputPath` as `format`, arranged for playback while downloading. Throws
    // FileConverterError: the tool's message, code 10 when it printed nothing.
    void exportTo(
        const QString& outputPath, FileConverterOutputFormat format, FileConverterCancellation& cancellation) const;

private:
    FileConverterExportSession(QString sourcePath, FileConverterExportPreset preset);

    QString sourcePath_;
    FileConverterExportPreset preset_;
};

} // namespace larkspire
