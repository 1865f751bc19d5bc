/*
 * Checks the conversion rules that need no converter run: each output format's names and codes,
 * which formats are offered for a file, how settings become options, and how an output file is
 * named. Tables of rows are compared with free functions such as title and fileExtension, and with
 * static functions of the transcoder and the naming class. FileConverterConversionOptions carries
 * the stored choices out of the settings store, and the argument builder takes its audio bit rate
 * from it. Checks that depend on the computer use the real codecs module or a temporary folder of
 * their own.
 */
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterExportSession.h"
#include "Features/FileConverter/Services/FileConverterImageEncoder.h"
#include "Features/FileConverter/Services/FileConverterMediaTranscoder.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"
#include "Features/FileConverter/Services/FileConverterOutputNaming.h"
#include "Platform/Linux/OnDemandImageCodecs.h"

#include "FileConverterTestSupport.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Format = FileConverterOutputFormat;
using Kind = FileConverterMediaKind;

TEST(FileConverterFormatsTest, EveryFormatHasItsTitleExtensionsAndAudioCodes)
{
    struct Row {
        Format format;
        const char* raw;
        const char* title;
        const char* extension;
        QStringList extensions;
        Kind group;
        std::optional<QString> fileCode;
        std::optional<QString> dataCode;
    };
    // The rows stand in the order of the enum's cases, because the loop compares row i with case
    // i. A new format needs a row at the same position here, or the rows after it fail too.
    const std::vector<Row> rows {
        {Format::png, "png", "PNG", "png", {"png"}, Kind::image, {}, {}},
        {Format::jpeg, "jpeg", "JPEG", "jpg", {"jpg", "jpeg", "jpe", "jfif"}, Kind::image, {}, {}},
        {Format::heic, "heic", "HEIC", "heic", {"heic"}, Kind::image, {}, {}},
        {Format::webp, "webp", "WEBP", "webp", {"webp"}, Kind::image, {}, {}},
        {Format::avif, "avif", "AVIF", "avif", {"avif"}, Kind::image, {}, {}},
        {Format::tiff, "tiff", "TIFF", "tiff", {"tif", "tiff"}, Kind::image, {}, {}},
        {Format::gif, "gif", "GIF", "gif", {"gif"}, Kind::image, {}, {}},
        {Format::bmp, "bmp", "BMP", "bmp", {"bmp"}, Kind::image, {}, {}},
        {Format::pdf, "pdf", "PDF", "pdf", {"pdf"}, Kind::image, {}, {}},
        {Format::mp4, "mp4", "MP4", "mp4", {"mp4"}, Kind::video, {}, {}},
        {Format::mov, "mov", "MOV", "mov", {"mov"}, Kind::video, {}, {}},
        {Format::m4v, "m4v", "M4V", "m4v", {"m4v"}, Kind::video, {}, {}},
        {Format::aac, "aac", "AAC", "aac", {"aac"}, Kind::audio, u"adts"_s, u"aac "_s},
        {Format::aiff, "aiff", "AIFF", "aiff", {"aiff", "aif"}, Kind::audio, u"AIFF"_s, u"BEI16"_s},
        {Format::m4a, "m4a", "M4A", "m4a", {"m4a", "m4r"}, Kind::audio, u"m4af"_s, u"aac "_s},
        {Format::flac, "flac", "FLAC", "flac", {"flac"}, Kind::audio, u"flac"_s, u"flac"_s},
        {Format::mp3, "mp3", "MP3", "mp3", {"mp3"}, Kind::audio, u"MPG3"_s, u".mp3"_s},
        {Format::ogg, "ogg", "OGG", "ogg", {"ogg", "oga", "opus"}, Kind::audio, u"Oggf"_s, u"opus"_s},
        {Format::wav, "wav", "WAV", "wav", {"wav"}, Kind::audio, u"WAVE"_s, u"LEI16"_s},
        {Format::zip, "zip", "ZIP", "zip", {"zip"}, Kind::archive, {}, {}},
        {Format::tar, "tar", "TAR", "tar", {"tar"}, Kind::archive, {}, {}},
        {Format::tarGzip, "tarGzip", "TAR.GZ", "tar.gz", {"tar.gz", "tgz"}, Kind::archive, {}, {}},
        {Format::gzip, "gzip", "GZ", "gz", {"gz"}, Kind::archive, {}, {}},
    };
    ASSERT_EQ(allCases<Format>().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allCases<Format>()[i], row.format);
        EXPECT_EQ(rawValue(row.format), QLatin1String(row.raw));
        EXPECT_EQ(fromRawValue<Format>(QString::fromLatin1(row.raw)), row.format);
        EXPECT_EQ(title(row.format), QLatin1String(row.title));
        EXPECT_EQ(fileExtension(row.format), QLatin1String(row.extension));
        EXPECT_EQ(filenameExtensions(row.format), row.extensions);
        EXPECT_EQ(formatGroup(row.format), row.group);
        EXPECT_EQ(imageTypeIdentifier(row.format).has_value(), row.group == Kind::image);
        EXPECT_EQ(afconvertFileFormat(row.format), row.fileCode);
        EXPECT_EQ(afconvertDataFormat(row.format), row.dataCode);
    }
    EXPECT_FALSE(fromRawValue<Format>(u"TAR.GZ"));
    EXPECT_FALSE(fromRawValue<Format>(u"tar.gz"));
}

TEST(FileConverterFormatsTest, OffersTheKindsFormatsThenTheArchivesWithGzForFilesOnly)
{
    // Gzip is left out of this shared list because it holds one file's bytes and no folder; the
    // checks below append it when the second argument, which marks a folder, is false.
    const QList<Format> archives {Format::zip, Format::tar, Format::tarGzip};
    EXPECT_EQ(formatsFor(Kind::generic, true, {}), archives);
    // The identifiers name the image types that can be written, so a list with just public.png
    // cuts the image formats down to PNG. The kind's own formats come before the archives.
    EXPECT_EQ(formatsFor(Kind::image, true, {u"public.png"_s}), QList<Format> {Format::png} + archives);
    EXPECT_EQ(formatsFor(Kind::archive, false, {}), archives + QList<Format> {Format::gzip});
    EXPECT_EQ(formatsFor(Kind::video, false, {}),
        (QList<Format> {Format::mp4, Format::mov, Format::m4v} + archives + QList<Format> {Format::gzip}));
    EXPECT_EQ(formatsFor(Kind::audio, true, {}),
        (QList<Format> {Format::aac, Format::aiff, Format::m4a, Format::flac, Format::mp3, Format::ogg, Format::wav}
            + archives));
}

TEST(FileConverterFormatsTest, OffersEveryImageFormatThisComputerWritesInOrder)
{
    // Debian's Qt writes PNG, JPEG, WEBP, TIFF and BMP, and PDF by QPdfWriter; the codecs module HEIC and AVIF
    // (libheif here has x265 and aom) and GIF.
    const OnDemandImageCodecs codecs {QStringLiteral(LARKSPIRE_IMAGE_CODECS_MODULE)};
    const FileConverterImageEncoder encoder(codecs);
    const QList<Format> images {Format::png, Format::jpeg, Format::heic, Format::webp, Format::avif, Format::tiff,
        Format::gif, Format::bmp, Format::pdf};
    EXPECT_EQ(formatsFor(Kind::image, false, encoder.writableTypeIdentifiers()).mid(0, images.size()), images);
    EXPECT_EQ(encoder.writableTypeIdentifiers().size(), images.size());

    // A program whose module is missing offers what Qt writes.
    const testing::TemporaryFolder folder;
    // The folder is new and empty, so the path names no module, and HEIC, AVIF and GIF drop out of
    // the list below.
    const OnDemandImageCodecs missing {folder.file(u"larkspire-imagecodecs.so"_s)};
    EXPECT_EQ(formatsFor(Kind::image, false, FileConverterImageEncoder(missing).writableTypeIdentifiers()),
        (QList<Format> {Format::png, Format::jpeg, Format::webp, Format::tiff, Format::bmp, Format::pdf, Format::zip,
            Format::tar, Format::tarGzip, Format::gzip}));
}

TEST(FileConverterFormatsTest, OptionsCopyTheSettingsAndKeepTheImageQualityInRange)
{
    testing::InMemoryUserDefaults defaults;
    MediaAndFilesSettingsStore settings(defaults);
    // Nothing has been stored yet, so the options read from the settings must equal
    // default-constructed ones. Changing a default in one place and not in the other breaks this.
    EXPECT_EQ(FileConverterConversionOptions::fromSettings(settings), FileConverterConversionOptions {});
    // Each value set here has to differ from its default; a field that fromSettings forgot to copy
    // would otherwise still compare equal below.
    settings.fileConverterOutputLocation.set(FileConverterOutputLocation::downloads);
    settings.fileConverterExistingFileBehavior.set(FileConverterExistingFileBehavior::ask);
    settings.fileConverterFilenameSuffix.set(u"-small"_s);
    settings.fileConverterVideoQuality.set(FileConverterVideoQuality::small);
    settings.fileConverterAudioQuality.set(FileConverterAudioQuality::source);
    const FileConverterConversionOptions options = FileConverterConversionOptions::fromSettings(settings);
    EXPECT_EQ(options.outputLocation, FileConverterOutputLocation::downloads);
    EXPECT_EQ(options.existingFileBehavior, FileConverterExistingFileBehavior::ask);
    EXPECT_EQ(options.filenameSuffix, u"-small"_s);
    EXPECT_EQ(options.videoQuality, FileConverterVideoQuality::small);
    EXPECT_EQ(options.audioQuality, FileConverterAudioQuality::source);
    // The accepted range is 0.1 to 1.0: 0.05 is raised to 0.1, 1.5 is lowered to 1.0 and 0.5
    // passes unchanged.
    for (const auto& [stored, used] : std::vector<std::pair<double, double>> {{0.05, 0.1}, {1.5, 1.0}, {0.5, 0.5}}) {
        EXPECT_DOUBLE_EQ(FileConverterConversionOptions::clampedImageQuality(stored), used);
    }
}

TEST(FileConverterFormatsTest, VideoQualitiesTryTheirPresetsAndAudioQualitiesTheirBitRates)
{
    using Preset = FileConverterExportPreset;
    // The order of each list matters, as a preset further on is a fallback for those before it.
    // All four lists hold both highestQuality and passthrough, and the passthrough and high
    // qualities differ just in their order.
    EXPECT_EQ(exportPresetNames(FileConverterVideoQuality::passthrough),
        (QList<Preset> {Preset::passthrough, Preset::highestQuality}));
    EXPECT_EQ(exportPresetNames(FileConverterVideoQuality::high),
        (QList<Preset> {Preset::highestQuality, Preset::passthrough}));
    EXPECT_EQ(exportPresetNames(FileConverterVideoQuality::medium),
        (QList<Preset> {Preset::mediumQuality, Preset::highestQuality, Preset::passthrough}));
    EXPECT_EQ(exportPresetNames(FileConverterVideoQuality::small),
        (QList<Preset> {Preset::lowQuality, Preset::mediumQuality, Preset::highestQuality, Preset::passthrough}));
    EXPECT_EQ(audioBitRate(FileConverterAudioQuality::source), std::nullopt);
    EXPECT_EQ(audioBitRate(FileConverterAudioQuality::high), 256000);
    EXPECT_EQ(audioBitRate(FileConverterAudioQuality::medium), 160000);
    EXPECT_EQ(audioBitRate(FileConverterAudioQuality::small), 96000);
}

TEST(FileConverterFormatsTest, AudioArgumentsTakeTheCodesAndABitRateForTheLossyFormatsOnly)
{
    FileConverterConversionOptions options;
    // options is captured by reference, so the change of audioQuality further down takes effect in
    // later calls. Joining the arguments with spaces makes one string to compare, which stays
    // unambiguous because neither path holds a space.
    const auto arguments = [&options](Format format) {
        return FileConverterMediaTranscoder::audioArguments(u"/in/song.wav"_s, format, u"/out/song.x"_s, options)
            .join(u' ');
    };
    // The two whitelists stand before -i, because ffmpeg applies such options to the next file
    // named after them. -vn drops a picture stream, such as cover art.
    const QString input
        = u"-nostdin -hide_banner -loglevel error -xerror -protocol_whitelist file -format_whitelist "
          u"mov,mpeg,mpegts,avi,matroska,asf,flv,dv,rm,mp3,aac,ac3,eac3,dts,wav,w64,aiff,caf,flac,ogg,amr,"
          u"ape,wv,tta,mpc,mpc8,au,voc,dsf -i /in/song.wav -vn "_s;
    // No demuxer that follows a playlist, a list of files or a file-name pattern is let in.
    const QStringList demuxers = FileConverterExportSession::inputOptions.at(3).split(u',');
    // Index 3 is the value after -format_whitelist: indexes 0 and 1 hold the protocol option with
    // its value, and index 2 the name of the format option. Comparing whole list entries keeps a
    // name that merely contains one of these from matching.
    for (const char* list : {"hls", "concat", "ffconcat", "image2", "dash", "webm_dash_manifest", "sdp", "rtsp"}) {
        EXPECT_FALSE(demuxers.contains(QLatin1String(list))) << list;
    }
    EXPECT_EQ(FileConverterExportSession::inputOptions.mid(0, 2), (QStringList {u"-protocol_whitelist"_s, u"file"_s}));
    // Default options stand for high audio quality, hence 256000. The container is given by -f,
    // because the output's extension, here .x, need not tell ffmpeg what to write.
    EXPECT_EQ(arguments(Format::m4a), input + u"-f ipod -c:a aac -b:a 256000 /out/song.x"_s);
    EXPECT_EQ(arguments(Format::aac), input + u"-f adts -c:a aac -b:a 256000 /out/song.x"_s);
    EXPECT_EQ(arguments(Format::mp3), input + u"-f mp3 -c:a libmp3lame -b:a 256000 /out/song.x"_s);
    EXPECT_EQ(arguments(Format::ogg), input + u"-f ogg -c:a libopus -b:a 256000 /out/song.x"_s);
    // PCM and FLAC keep the samples without loss, so a bit rate would have no meaning; -b:a is
    // missing although the quality is still high.
    EXPECT_EQ(arguments(Format::aiff), input + u"-f aiff -c:a pcm_s16be /out/song.x"_s);
    EXPECT_EQ(arguments(Format::flac), input + u"-f flac -c:a flac /out/song.x"_s);
    EXPECT_EQ(arguments(Format::wav), input + u"-f wav -c:a pcm_s16le /out/song.x"_s);
    options.audioQuality = FileConverterAudioQuality::source;
    EXPECT_EQ(arguments(Format::mp3), input + u"-f mp3 -c:a libmp3lame /out/song.x"_s);
    try {
        arguments(Format::mp4);
        ADD_FAILURE() << "a video format has no audio codes";
    } catch (const FileConverterError& error) {
        EXPECT_EQ(error.code(), 12);
    }
}

TEST(FileConverterFormatsTest, NamesTheOutputAfterTheSourceWithoutItsLastExtension)
{
    struct Row {
        const char* source;
        const char* suffix;
        Format format;
        const char* name;
    };
    // The suffix is trimmed, so the spaces and the newline around -small vanish. Just the last
    // extension goes: archive.tar.gz gives archive.tar and then .zip. The dot that starts .bashrc
    // begins no extension, so the whole name stays. In the last row the slashes are dropped, and
    // /../../etc/x leaves ....etcx behind photo.
    const std::vector<Row> rows {
        {"/p/photo.heic", "-converted", Format::jpeg, "photo-converted.jpg"},
        {"/p/photo.heic", "  -small \n", Format::png, "photo-small.png"},
        {"/p/photo.png", "", Format::png, "photo.png"},
        {"/p/archive.tar.gz", "", Format::zip, "archive.tar.zip"},
        {"/p/Photos", "-converted", Format::tarGzip, "Photos-converted.tar.gz"},
        {"/p/.bashrc", "", Format::gzip, ".bashrc.gz"},
        // The name stays one component of the output's folder.
        {"/p/photo.png", "/../../etc/x", Format::png, "photo....etcx.png"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FileConverterOutputNaming::proposedName(
                      QLatin1String(row.source), QString::fromUtf8(row.suffix), row.format),
            QLatin1String(row.name))
            << row.source << " " << row.suffix;
    }
    // This case stands apart because a const char* in a row would end at the NUL, whereas the _s
    // literal keeps its full length. The NUL is removed, and x and y close up.
    EXPECT_EQ(FileConverterOutputNaming::proposedName(u"/p/a.png"_s, QString(u"-x\0y"_s), Format::png), u"a-xy.png"_s);
}

TEST(FileConverterFormatsTest, NumbersATakenNameUntilOneIsFree)
{
    testing::TemporaryFolder folder;
    testing::writeFile(folder.file(u"photo-converted.jpg"_s), "x");
    // The number goes between the stem and the extension and starts at 1. Counting goes on until a
    // name is free, so -2 follows once -1 exists as well.
    EXPECT_EQ(FileConverterOutputNaming::uniquePath(folder.file(u"photo-converted.jpg"_s), Format::jpeg),
        folder.file(u"photo-converted-1.jpg"_s));
    testing::writeFile(folder.file(u"photo-converted-1.jpg"_s), "x");
    EXPECT_EQ(FileConverterOutputNaming::uniquePath(folder.file(u"photo-converted.jpg"_s), Format::jpeg),
        folder.file(u"photo-converted-2.jpg"_s));
    // A dangling link takes a name too.
    ASSERT_TRUE(QFile::link(folder.file(u"gone"_s), folder.file(u"photo-converted.tar.gz"_s)));
    // QFile::exists follows a link and reports false for one whose target is gone, so a check by
    // it alone would offer this name as free.
    EXPECT_EQ(FileConverterOutputNaming::uniquePath(folder.file(u"photo-converted.tar.gz"_s), Format::tarGzip),
        folder.file(u"photo-converted.tar-1.tar.gz"_s));
}

} // namespace
} // namespace larkspire
