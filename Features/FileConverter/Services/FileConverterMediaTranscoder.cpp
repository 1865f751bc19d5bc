/*
 * Runs ffmpeg for audio and video conversions. Audio goes straight to the process runner with
 * arguments built from the format's two codes, which the tables here translate into a muxer and an
 * encoder. Video goes through an export session, which must first be created for a preset and then
 * accept the container before it may export. Nothing is kept between calls, and cancellation is
 * handed down to each step that runs a tool.
 */
#include "Features/FileConverter/Services/FileConverterMediaTranscoder.h"

#include "Features/FileConverter/Services/FileConverterError.h"
#include "Features/FileConverter/Services/FileConverterExportSession.h"
#include "Features/FileConverter/Services/FileConverterProcessRunner.h"

#include <QHash>

namespace larkspire {

namespace {

// The muxer for each audio file-format code and the encoder for each data-format code.
const QHash<QString, QString> muxers {{QStringLiteral("adts"), QStringLiteral("adts")},
    {QStringLiteral("AIFF"), QStringLiteral("aiff")}, {QStringLiteral("m4af"), QStringLiteral("ipod")},
    {QStringLiteral("flac"), QStringLiteral("flac")}, {QStringLiteral("MPG3"), QStringLiteral("mp3")},
    {QStringLiteral("Oggf"), QStringLiteral("ogg")}, {QStringLiteral("WAVE"), QStringLiteral("wav")}};
// The keys must match the format table exactly, including the trailing space in "aac " and the
// leading dot in ".mp3".
const QHash<QString, QString> encoders {{QStringLiteral("aac "), QStringLiteral("aac")},
    {QStringLiteral("BEI16"), QStringLiteral("pcm_s16be")}, {QStringLiteral("flac"), QStringLiteral("flac")},
    {QStringLiteral(".mp3"), QStringLiteral("libmp3lame")}, {QStringLiteral("opus"), QStringLiteral("libopus")},
    {QStringLiteral("LEI16"), QStringLiteral("pcm_s16le")}};

// The other audio formats are PCM or FLAC, whose size follows from the samples, so a target bit
// rate is not passed for them.
bool takesBitRate(FileConverterOutputFormat format)
{
    return format == FileConverterOutputFormat::aac || format == FileConverterOutputFormat::m4a
        || format == FileConverterOutputFormat::mp3 || format == FileConverterOutputFormat::ogg;
}

} // namespace

QStringList FileConverterMediaTranscoder::audioArguments(const QString& sourcePath, FileConverterOutputFormat format,
    const QString& outputPath, const FileConverterConversionOptions& options)
{
    // M4A, for example, has the codes "m4af" and "aac ", which lead to "-f ipod" and "-c:a aac".
    const std::optional<QString> fileFormat = afconvertFileFormat(format);
    if (!fileFormat || !muxers.contains(*fileFormat)) {
        throw FileConverterError::notAnAudioFormat();
    }
    // A damaged source fails with ffmpeg's message instead of ending in a file cut short.
    QStringList arguments = QStringList {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                                QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-xerror")}
        + FileConverterExportSession::inputOptions
        + QStringList {
            QStringLiteral("-i"), sourcePath, QStringLiteral("-vn"), QStringLiteral("-f"), muxers.value(*fileFormat)};
    // Without a known encoder the option is left out and ffmpeg uses the muxer's default.
    if (const std::optional<QString> dataFormat = afconvertDataFormat(format);
        dataFormat && encoders.contains(*dataFormat)) {
        arguments << QStringLiteral("-c:a") << encoders.value(*dataFormat);
    }
    if (const std::optional<int> bitRate = audioBitRate(options.audioQuality); bitRate && takesBitRate(format)) {
        arguments << QStringLiteral("-b:a") << QString::number(*bitRate);
    }
    // ffmpeg applies options to the next file named, so the output comes after all of its options.
    // No overwrite option is added here, and under -nostdin ffmpeg refuses an output that already
    // exists.
    arguments << outputPath;
    return arguments;
}

void FileConverterMediaTranscoder::convertAudio(const QString& sourcePath, FileConverterOutputFormat format,
    const QString& outputPath, const FileConverterConversionOptions& options, FileConverterCancellation& cancellation)
{
    // The arguments are built before the runner is called, so a format without audio codes throws
    // before a process starts.
    FileConverterProcessRunner::run(FileConverterExportSession::ffmpegPath,
        audioArguments(sourcePath, format, outputPath, options), std::nullopt, cancellation);
}

void FileConverterMediaTranscoder::convertVideo(const QString& sourcePath, FileConverterOutputFormat format,
    const QString& outputPath, const FileConverterConversionOptions& options, FileConverterCancellation& cancellation)
{
    if (formatGroup(format) != FileConverterMediaKind::video) {
        throw FileConverterError::notAVideoFormat();
    }
    std::optional<FileConverterExportSession> session;
    // Stops at the first preset that yields a session; a cancellation thrown by create() leaves
    // the loop at once.
    for (const FileConverterExportPreset preset : exportPresetNames(options.videoQuality)) {
        session = FileConverterExportSession::create(sourcePath, preset, cancellation);
        if (session) {
            break;
        }
    }
    // Also reached when the quality has no presets at all.
    if (!session) {
        throw FileConverterError::mediaNotExportable();
    }
    // The chosen preset alone decides; no other is tried for the container.
    if (!session->supportsContainer(format, cancellation)) {
        throw FileConverterError::containerNotAvailable(format);
    }
    // Catches a cancellation that arrives after the container check, before the export starts.
    if (cancellation.isCancelled()) {
        throw FileConverterError::cancellation();
    }
    session->exportTo(outputPath, format, cancellation);
}

} // namespace larkspire
