/*
 * Probes and exports media through ffprobe and ffmpeg child processes. create() gives a session
 * when ffprobe lists at least one stream, supportsContainer() tells whether the preset's streams
 * fit a format, and exportTo() writes the file. The last two share their input and stream
 * arguments, so the trial run judges the same mapping the export uses. A cancellation is thrown on
 * from each step, while other failures of the first two become a negative answer.
 */
#include "Features/FileConverter/Services/FileConverterExportSession.h"

#include "Features/FileConverter/Services/FileConverterError.h"
#include "Features/FileConverter/Services/FileConverterProcessRunner.h"

namespace larkspire {

const QString FileConverterExportSession::ffmpegPath = QStringLiteral("/usr/bin/ffmpeg");
const QString FileConverterExportSession::ffprobePath = QStringLiteral("/usr/bin/ffprobe");
// These must stand before -i, because ffmpeg applies options to the next file named. They restrict
// reading to local files and the listed demuxers, so playlist formats such as hls and concat are
// refused. One name admits a demuxer that has several: mov also covers MP4, and matroska covers
// WebM.
const QStringList FileConverterExportSession::inputOptions {QStringLiteral("-protocol_whitelist"),
    QStringLiteral("file"), QStringLiteral("-format_whitelist"),
    QStringLiteral("mov,mpeg,mpegts,avi,matroska,asf,flv,dv,rm,mp3,aac,ac3,eac3,dts,wav,w64,aiff,caf,flac,ogg,amr,"
                   "ape,wv,tta,mpc,mpc8,au,voc,dsf")};

namespace {

// ipod is ffmpeg's MP4 variant for M4V files. Any format not named here gets mp4, so callers must
// have settled on a video container first.
QString muxer(FileConverterOutputFormat format)
{
    switch (format) {
    case FileConverterOutputFormat::mov:
        return QStringLiteral("mov");
    case FileConverterOutputFormat::m4v:
        return QStringLiteral("ipod");
    default:
        return QStringLiteral("mp4");
    }
}

QStringList streamOptions(FileConverterExportPreset preset)
{
    // The question marks make each kind of stream optional, so a source without sound still
    // exports. The scale rounds up: 1279x719 becomes 1280x720. A lower rate factor means better
    // quality and a larger file.
    const auto encoded = [](int constantRateFactor) {
        // H.264 in 4:2:0 at even sizes is what players decode: x264 refuses an odd width or height, and
        // keeps an RGB source (a screen recording) in 4:4:4, which only a few players read.
        return QStringList {QStringLiteral("-map"), QStringLiteral("0:v?"), QStringLiteral("-map"),
            QStringLiteral("0:a?"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-vf"),
            QStringLiteral("scale=ceil(iw/2)*2:ceil(ih/2)*2"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-crf"), QString::number(constantRateFactor), QStringLiteral("-c:a"), QStringLiteral("aac")};
    };
    switch (preset) {
    case FileConverterExportPreset::passthrough:
        // -map 0 takes every stream, subtitles included, where ffmpeg by default picks one of a
        // kind; the encoded presets keep just picture and sound.
        return {QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-c"), QStringLiteral("copy")};
    case FileConverterExportPreset::highestQuality:
        return encoded(18);
    case FileConverterExportPreset::mediumQuality:
        return encoded(23);
    case FileConverterExportPreset::lowQuality:
        return encoded(28);
    }
    return encoded(18);
}

QStringList ffmpegInput(const QString& sourcePath)
{
    // A damaged source stops the export with ffmpeg's message instead of ending in a file cut short.
    return QStringList {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
               QStringLiteral("error"), QStringLiteral("-xerror")}
    + FileConverterExportSession::inputOptions + QStringList {QStringLiteral("-i"), sourcePath};
}

} // namespace

FileConverterExportSession::FileConverterExportSession(QString sourcePath, FileConverterExportPreset preset)
    : sourcePath_(std::move(sourcePath)), preset_(preset)
{
}

std::optional<FileConverterExportSession> FileConverterExportSession::create(
    const QString& sourcePath, FileConverterExportPreset preset, FileConverterCancellation& cancellation)
{
    QString streams;
    try {
        streams = FileConverterProcessRunner::run(ffprobePath,
            QStringList {QStringLiteral("-v"), QStringLiteral("quiet")} + inputOptions
                + QStringList {QStringLiteral("-show_entries"), QStringLiteral("stream=index"), QStringLiteral("-of"),
                    QStringLiteral("csv=p=0"), QStringLiteral("-i"), sourcePath},
            std::nullopt, cancellation);
    } catch (const FileConverterError& error) {
        if (error.isCancellation()) {
            throw;
        }
        return std::nullopt;
    }
    // ffprobe prints one index per stream, "0" and "1" for a film with sound, so empty text means
    // there is nothing to export.
    if (streams.isEmpty()) {
        return std::nullopt;
    }
    return FileConverterExportSession(sourcePath, preset);
}

bool FileConverterExportSession::supportsContainer(
    FileConverterOutputFormat format, FileConverterCancellation& cancellation) const
{
    if (preset_ != FileConverterExportPreset::passthrough) {
        // H.264 with AAC goes into every offered container.
        return true;
    }
    // The muxer checks the copied streams when it writes its header; no packet needs to follow.
    try {
        // /dev/null has no extension to guess a container from, so -f names it, and -y is needed
        // because that path already exists.
        FileConverterProcessRunner::run(ffmpegPath,
            ffmpegInput(sourcePath_) + streamOptions(preset_)
                + QStringList {QStringLiteral("-t"), QStringLiteral("0"), QStringLiteral("-f"), muxer(format),
                    QStringLiteral("-y"), QStringLiteral("/dev/null")},
            std::nullopt, cancellation);
        return true;
    } catch (const FileConverterError& error) {
        if (error.isCancellation()) {
            throw;
        }
        return false;
    }
}

void FileConverterExportSession::exportTo(
    const QString& outputPath, FileConverterOutputFormat format, FileConverterCancellation& cancellation) const
{
    try {
        // There is no -y here: under -nostdin ffmpeg cannot ask and fails if the output exists, so
        // outputPath must be free. +faststart moves the index to the front, which lets playback
        // begin before the whole file has loaded.
        FileConverterProcessRunner::run(ffmpegPath,
            ffmpegInput(sourcePath_) + streamOptions(preset_)
                + QStringList {QStringLiteral("-f"), muxer(format), QStringLiteral("-movflags"),
                    QStringLiteral("+faststart"), outputPath},
            std::nullopt, cancellation);
    } catch (const FileConverterError& error) {
        if (error.kind() == FileConverterError::Kind::converter
            && error.message() == FileConverterProcessRunner::silentFailureMessage) {
            throw FileConverterError::mediaNotExported();
        }
        throw;
    }
}

} // namespace larkspire
