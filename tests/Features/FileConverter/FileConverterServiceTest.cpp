/*
 * Converts real files through FileConverterService in a temporary folder and inspects the results
 * with readers such as Qt, poppler, ffprobe, exiftool and the archive tools. A test makes its
 * source, sets the fixture's options and the chooser's answers if needed, then calls convert,
 * which builds an item, starts the conversion and waits for its outcome. An outcome holds either a
 * written path or a FileConverterError, read through writtenPath and errorOf. A failed conversion
 * must also leave no staging folder beside the source and must not change a file that was already
 * there.
 */
#include "Features/FileConverter/Services/FileConverterService.h"
#include "Platform/Linux/OnDemandImageCodecs.h"

#include "FileConverterTestSupport.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using Format = FileConverterOutputFormat;
using Kind = FileConverterMediaKind;
using testing::errorOf;
using testing::writtenPath;

// PNG's chunk checksum (CRC-32, polynomial 0xEDB88320).
quint32 crc32(const QByteArray& bytes)
{
    // The checksum starts with all bits set and is inverted at the end, and the bits run from the
    // lowest up, as the reversed polynomial demands. An empty input therefore gives 0, and the
    // nine digits 123456789 give 0xCBF43926.
    quint32 crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        // char may be signed: without the cast, a byte such as 0xFF would extend to 0xFFFFFFFF and
        // spoil the upper 24 bits.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xEDB88320U : crc >> 1;
        }
    }
    return ~crc;
}

// Each test gets a fresh folder, chooser, service and default options, since the framework builds
// a new fixture object for each. The helpers take bare names and resolve them in that folder.
class FileConverterServiceTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return folder.file(name); }

    FileConverterItem item(const QString& name) const { return testing::itemFor(service, file(name)); }

    FileConverterService::Outcome convert(const QString& name, Format format)
    {
        return testing::convertAndWait(service, item(name), format, options);
    }

    // A 64 × 48 picture, left half red, right half blue.
    void writeImage(const QString& name, const char* format = nullptr) const
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The temporary painter is destroyed at the end of this statement, so the drawing is
        // finished before save reads the image.
        QPainter(&image).fillRect(0, 0, 32, 48, Qt::red);
        ASSERT_TRUE(image.save(file(name), format));
    }

    // Checks a failed conversion: its code, its message if one is given, and that no staging
    // folder is left. A failed ASSERT leaves just this helper, and the test goes on after the
    // call.
    void expectCode(const FileConverterService::Outcome& outcome, int code, const QString& message = {}) const
    {
        const std::optional<FileConverterError> error = errorOf(outcome);
        ASSERT_TRUE(error) << "converted to " << writtenPath(outcome).toStdString();
        EXPECT_EQ(error->code(), code) << error->message().toStdString();
        if (!message.isEmpty()) {
            EXPECT_EQ(error->message(), message);
        }
        EXPECT_TRUE(testing::stagingFolders(folder.path()).isEmpty());
    }

    // The order of the fields matters: service is built from chooser and codecs and is destroyed
    // before them, and folder, declared first, is destroyed last.
    testing::TemporaryFolder folder;
    testing::AnsweringSaveLocationChooser chooser;
    const OnDemandImageCodecs codecs {QStringLiteral(LARKSPIRE_IMAGE_CODECS_MODULE)};
    FileConverterService service {chooser, codecs};
    FileConverterConversionOptions options;
};

TEST_F(FileConverterServiceTest, TellsTheKindOfAFileByItsNameAndElseByWhetherItReadsAsAnImage)
{
    // The extensions of these pictures tell nothing, so writeImage is given the format; without it
    // Qt would try to take it from the extension.
    writeImage(u"picture.unknown"_s, "PNG");
    testing::writeFile(file(u"notes.unknown"_s), "just text");
    writeImage(u"picture.dat"_s, "BMP");
    testing::writeFile(file(u"drawing.unknown"_s),
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
    testing::writeFile(file(u"declared.unknown"_s),
        R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
    // A PDF header alone, without a body, under an unknown name: the content check leaves it
    // generic, while scan.pdf below is an image by its name.
    testing::writeFile(file(u"letter.unknown"_s), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    // A plain open of a pipe for reading blocks until some process opens it for writing, so the
    // kind has to be told without waiting on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file(u"pipe.unknown"_s)).constData(), 0600), 0);
    testing::writeFile(file(u"empty.unknown"_s), "");
    testing::writeFile(file(u"noise.unknown"_s), QByteArray("\x01\x02\x03\x04\xfe\xff\x00\x10", 8));
    QDir().mkpath(file(u"Photos.png"_s));
    struct Row {
        const char* name;
        Kind kind;
    };
    // Files such as photo.JPG or clip.mov are not created here: a known extension settles the kind
    // without the disk, and its case does not matter. Names whose extension tells nothing are the
    // ones whose content counts, and picture.dat is one of them.
    const std::vector<Row> rows {{"photo.JPG", Kind::image}, {"scan.pdf", Kind::image}, {"clip.mov", Kind::video},
        {"clip.mkv", Kind::video}, {"clip.wmv", Kind::video}, {"song.m4a", Kind::audio}, {"song.opus", Kind::audio},
        {"voice.wma", Kind::audio}, {"backup.tgz", Kind::archive}, {"backup.tar.gz", Kind::archive},
        {"icon.svg", Kind::image}, {"notes.txt", Kind::generic}, {"picture.unknown", Kind::image},
        {"notes.unknown", Kind::generic}, {"picture.dat", Kind::image}, {"drawing.unknown", Kind::image},
        {"letter.unknown", Kind::generic}, {"empty.unknown", Kind::generic}, {"noise.unknown", Kind::generic},
        {"declared.unknown", Kind::image}, {"pipe.unknown", Kind::generic}};
    for (const Row& row : rows) {
        EXPECT_EQ(service.mediaKind(QUrl::fromLocalFile(file(QLatin1String(row.name))), false), row.kind) << row.name;
    }
    // Being a folder outweighs the name, so Photos.png does not count as an image.
    EXPECT_EQ(service.mediaKind(QUrl::fromLocalFile(file(u"Photos.png"_s)), true), Kind::generic);
}

TEST_F(FileConverterServiceTest, PreselectsTheFirstFormatTheFileIsNotAlreadyIn)
{
    struct Row {
        const char* extension;
        Kind kind;
        bool isDirectory;
        Format format;
    };
    // The default is the first offered format that the extension does not already stand for: PNG
    // comes first for images, so a PNG file gets JPEG while a JPG file gets PNG. Generic files and
    // folders start at ZIP.
    const std::vector<Row> rows {{"PNG", Kind::image, false, Format::jpeg}, {"JPG", Kind::image, false, Format::png},
        {"MOV", Kind::video, false, Format::mp4}, {"MP4", Kind::video, false, Format::mov},
        {"M4A", Kind::audio, false, Format::aac}, {"ZIP", Kind::archive, false, Format::tar},
        {"TXT", Kind::generic, false, Format::zip}, {"", Kind::generic, true, Format::zip}};
    for (const Row& row : rows) {
        const FileConverterItem folderOrFile {
            QUuid::createUuid(), {}, {}, QLatin1String(row.extension), row.kind, row.isDirectory};
        EXPECT_EQ(service.defaultFormat(folderOrFile), row.format) << row.extension;
    }
}

TEST_F(FileConverterServiceTest, WritesEveryImageFormatBesideTheSource)
{
    writeImage(u"photo.png"_s);
    struct Row {
        Format format;
        const char* name;
        const char* readAs;
    };
    // PNG to PNG is allowed as well, because the suffix keeps the output's name apart from the
    // source's.
    const std::vector<Row> rows {{Format::jpeg, "photo-converted.jpg", "jpeg"},
        {Format::webp, "photo-converted.webp", "webp"}, {Format::tiff, "photo-converted.tiff", "tiff"},
        {Format::bmp, "photo-converted.bmp", "bmp"}, {Format::gif, "photo-converted.gif", "gif"},
        {Format::png, "photo-converted.png", "png"}};
    for (const Row& row : rows) {
        const FileConverterService::Outcome outcome = convert(u"photo.png"_s, row.format);
        ASSERT_EQ(writtenPath(outcome), file(QLatin1String(row.name))) << row.name;
        QImageReader reader(writtenPath(outcome));
        EXPECT_EQ(reader.format(), QByteArray(row.readAs));
        const QImage written = reader.read();
        ASSERT_EQ(written.size(), QSize(64, 48)) << row.name;
        // Sampled well inside each half, 8 and 56 pixels across, away from the edge at 32 where
        // lossy formats blend the colours. The limit is 200 rather than the full 255 because such
        // formats also shift the values a little.
        EXPECT_GT(qRed(written.pixel(8, 24)), 200) << row.name;
        EXPECT_GT(qBlue(written.pixel(56, 24)), 200) << row.name;
    }
    for (const auto& [format, brand] :
        std::vector<std::pair<Format, QString>> {{Format::heic, u"heic"_s}, {Format::avif, u"avif"_s}}) {
        const QString written = writtenPath(convert(u"photo.png"_s, format));
        ASSERT_EQ(written, file(u"photo-converted."_s + brand));
        const testing::ToolResult info = testing::runTool(u"heif-info"_s, {written});
        EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
        EXPECT_TRUE(info.output.contains(u"64x48"_s)) << info.output.toStdString();
    }
    const QString pdf = writtenPath(convert(u"photo.png"_s, Format::pdf));
    ASSERT_EQ(pdf, file(u"photo-converted.pdf"_s));
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->numPages(), 1);
    // One pixel becomes one point, so the page takes exactly the picture's size.
    EXPECT_EQ(document->page(0)->pageSizeF(), QSizeF(64, 48));
    EXPECT_TRUE(testing::stagingFolders(folder.path()).isEmpty());
}

TEST_F(FileConverterServiceTest, WritesARotatedPhotoUprightWithoutItsOrientation)
{
    writeImage(u"phone.jpg"_s, "JPEG");
    // The # makes exiftool take 6 as the raw tag value, which asks a viewer to turn the picture a
    // quarter clockwise. The stored pixels stay 64 × 48.
    const testing::ToolResult tagged
        = testing::runTool(u"exiftool"_s, {u"-overwrite_original"_s, u"-Orientation#=6"_s, file(u"phone.jpg"_s)});
    ASSERT_EQ(tagged.exitCode, 0) << tagged.output.toStdString();
    const QString written = writtenPath(convert(u"phone.jpg"_s, Format::png));
    const QImage upright(written);
    // Turned a quarter clockwise: the red half is now on top.
    ASSERT_EQ(upright.size(), QSize(48, 64));
    EXPECT_GT(qRed(upright.pixel(24, 8)), 200);
    EXPECT_GT(qBlue(upright.pixel(24, 56)), 200);
    // The tag has to be gone, or a viewer would turn the already upright picture once more.
    // exiftool prints nothing for a missing tag.
    const testing::ToolResult orientation = testing::runTool(u"exiftool"_s, {u"-Orientation"_s, written});
    EXPECT_TRUE(orientation.output.trimmed().isEmpty()) << orientation.output.toStdString();
}

TEST_F(FileConverterServiceTest, ConvertsTheFirstFrameOfAnAnimationAndThePage1OfAPdf)
{
    testing::makeWithFfmpeg(
        {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=duration=1:size=40x30:rate=5"_s, file(u"animation.gif"_s)});
    const QImage frame(writtenPath(convert(u"animation.gif"_s, Format::png)));
    EXPECT_EQ(frame.size(), QSize(40, 30));

    {
        // The inner block ends the painter and then the writer, which completes the PDF before it
        // is converted.
        QPdfWriter writer(file(u"two pages.pdf"_s));
        // At 72 dots per inch one drawing unit is one point, so the 144 × 72 rectangles fill the
        // page exactly.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(144, 72), QPageSize::Point));
        writer.setPageMargins({});
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 144, 72), Qt::red);
        writer.newPage();
        painter.fillRect(QRect(0, 0, 144, 72), Qt::blue);
    }
    // A page of 144 × 72 points is 2 × 1 inches, which makes 300 × 150 pixels; red rather than
    // blue shows that page 1 was taken.
    const QImage page(writtenPath(convert(u"two pages.pdf"_s, Format::jpeg)));
    // Page 1 at 150 dots per inch.
    EXPECT_EQ(page.size(), QSize(300, 150));
    EXPECT_GT(qRed(page.pixel(150, 75)), 200);
}

TEST_F(FileConverterServiceTest, ReadsHeicAndAvifSources)
{
    writeImage(u"photo.png"_s);
    for (const Format format : {Format::heic, Format::avif}) {
        const QString written = writtenPath(convert(u"photo.png"_s, format));
        ASSERT_FALSE(written.isEmpty()) << title(format).toStdString();
        // The second conversion starts from photo-converted.heic or .avif, so the suffix is added
        // again: the first round writes photo-converted-converted.png, and the second adds -1
        // because that name is then taken.
        const QImage back(writtenPath(convert(QFileInfo(written).fileName(), Format::png)));
        ASSERT_EQ(back.size(), QSize(64, 48)) << title(format).toStdString();
        EXPECT_GT(qRed(back.pixel(8, 24)), 200) << title(format).toStdString();
        EXPECT_GT(qBlue(back.pixel(56, 24)), 200) << title(format).toStdString();
    }
}

TEST_F(FileConverterServiceTest, WithoutTheCodecsModuleItsFormatsFailClearlyAndTheRestConverts)
{
    writeImage(u"photo.png"_s);
    const QString heic = writtenPath(convert(u"photo.png"_s, Format::heic));
    ASSERT_FALSE(heic.isEmpty());
    {
        QPdfWriter writer(file(u"page.pdf"_s));
        QPainter(&writer).fillRect(QRect(0, 0, 100, 100), Qt::red);
    }
    const OnDemandImageCodecs missing {file(u"larkspire-imagecodecs.so"_s)};
    FileConverterService withoutModule {chooser, missing};
    const auto convertWithout = [&](const QString& name, Format format) {
        return testing::convertAndWait(withoutModule, testing::itemFor(withoutModule, file(name)), format, options);
    };
    for (const Format format : {Format::heic, Format::avif, Format::gif}) {
        // Code 5 stands for a format that cannot be written here, code 4 for a source that cannot
        // be read.
        expectCode(convertWithout(u"photo.png"_s, format), 5, u"Could not create this image format."_s);
    }
    expectCode(convertWithout(QFileInfo(heic).fileName(), Format::png), 4, u"Could not read this image."_s);
    // Reading a PDF depends on the module as well, though writing one does not.
    expectCode(convertWithout(u"page.pdf"_s, Format::png), 4, u"Could not read this image."_s);
    EXPECT_EQ(QImage(writtenPath(convertWithout(u"photo.png"_s, Format::jpeg))).size(), QSize(64, 48));
    EXPECT_FALSE(QFileInfo::exists(file(u"photo-converted.gif"_s)));
}

TEST_F(FileConverterServiceTest, AFileThatIsNoImageOrTooLargeToDecodeIsUnreadable)
{
    testing::writeFile(file(u"notes.png"_s), "this is text, not a picture");
    expectCode(convert(u"notes.png"_s, Format::jpeg), 4, u"Could not read this image."_s);

    // A PNG header claiming 100000 × 100000 pixels: 40 GB once decoded.
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(file(u"huge.png"_s)));
    QFile huge(file(u"huge.png"_s));
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
    QByteArray bytes = huge.readAll();
    const quint32 side = qToBigEndian<quint32>(100000);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width sits at offset 16 and the height at 20, both big-endian.
    bytes.replace(16, 4, reinterpret_cast<const char*>(&side), 4);
    bytes.replace(20, 4, reinterpret_cast<const char*>(&side), 4);
    // The header chunk's checksum over its type and data, so that the claim reads as valid.
    const quint32 checksum = qToBigEndian<quint32>(crc32(bytes.mid(12, 17)));
    // The 17 bytes from offset 12 are the type (4) and the header data (13), so the checksum
    // follows at 12 + 17 = 29.
    bytes.replace(29, 4, reinterpret_cast<const char*>(&checksum), 4);
    huge.seek(0);
    huge.write(bytes);
    huge.close();
    expectCode(convert(u"huge.png"_s, Format::jpeg), 4);
}

TEST_F(FileConverterServiceTest, AGifWiderOrTallerThanItsFormatHoldsIsRefusedNotWrittenCorrupt)
{
    // GIF stores width and height in 16 bits each, so 65535 is the largest side and 65536 would
    // wrap to 0. Both directions are tried, and the widest picture that still fits has to succeed
    // below.
    for (const QSize size : {QSize(65536, 2), QSize(2, 65536)}) {
        SCOPED_TRACE(size.width());
        QImage strip(size, QImage::Format_RGB32);
        strip.fill(Qt::red);
        ASSERT_TRUE(strip.save(file(u"strip.png"_s)));
        expectCode(convert(u"strip.png"_s, Format::gif), 6, u"Could not encode this image."_s);
        EXPECT_FALSE(QFileInfo::exists(file(u"strip-converted.gif"_s)));
    }
    QImage widest(65535, 2, QImage::Format_RGB32);
    widest.fill(Qt::red);
    ASSERT_TRUE(widest.save(file(u"widest.png"_s)));
    EXPECT_EQ(QImage(writtenPath(convert(u"widest.png"_s, Format::gif))).size(), QSize(65535, 2));
}

TEST_F(FileConverterServiceTest, ConvertsAudioIntoEachFormat)
{
    testing::makeSine(file(u"tone.wav"_s), 1);
    struct Row {
        Format format;
        const char* probed;
    };
    // ffprobe names the streams first, then the container.
    const std::vector<Row> rows {{Format::aac, "codec_name=aac format_name=aac"},
        {Format::aiff, "codec_name=pcm_s16be format_name=aiff"}, {Format::m4a, "codec_name=aac format_name=mov"},
        {Format::flac, "codec_name=flac format_name=flac"}, {Format::mp3, "codec_name=mp3 format_name=mp3"},
        {Format::ogg, "codec_name=opus format_name=ogg"}, {Format::wav, "codec_name=pcm_s16le format_name=wav"}};
    for (const Row& row : rows) {
        const FileConverterService::Outcome outcome = convert(u"tone.wav"_s, row.format);
        ASSERT_EQ(writtenPath(outcome), file(u"tone-converted."_s + fileExtension(row.format)))
            << (errorOf(outcome) ? errorOf(outcome)->message().toStdString() : "");
        EXPECT_TRUE(testing::probe(writtenPath(outcome)).contains(QLatin1String(row.probed)))
            << testing::probe(writtenPath(outcome)).toStdString();
    }
    // MP4 is not among the formats offered for audio, so the request is refused with code 2 and a
    // message that names the format.
    expectCode(convert(u"tone.wav"_s, Format::mp4), 2, u"MP4 is not available for this file."_s);
}

TEST_F(FileConverterServiceTest, ExportsVideoByPresetAndRefusesAContainerItsStreamsDoNotFit)
{
    testing::makeVideo(file(u"clip.mp4"_s), 1);
    const QString mov = writtenPath(convert(u"clip.mp4"_s, Format::mov));
    ASSERT_EQ(mov, file(u"clip-converted.mov"_s));
    EXPECT_TRUE(testing::probe(mov).contains(u"codec_name=h264 codec_name=aac"_s)) << testing::probe(mov).toStdString();
    // Taking the sound out of a video is refused in the same way: M4A belongs to the audio kind's
    // formats, not to the video kind's.
    expectCode(convert(u"clip.mp4"_s, Format::m4a), 2, u"M4A is not available for this file."_s);

    testing::makeVideo(file(u"clip.webm"_s), 1);
    options.videoQuality = FileConverterVideoQuality::passthrough;
    // M4V is offered for a video, so this is not the refusal with code 2: the format fits the
    // kind, but not this file's streams. MP4 takes the same VP9 stream, which is copied as it is.
    expectCode(convert(u"clip.webm"_s, Format::m4v), 9, u"M4V is not available for this file."_s);
    const QString copied = writtenPath(convert(u"clip.webm"_s, Format::mp4));
    EXPECT_TRUE(testing::probe(copied).contains(u"codec_name=vp9"_s)) << testing::probe(copied).toStdString();
}

TEST_F(FileConverterServiceTest, EncodesOddSizedAndRgbVideoAsEvenSized420ThatPlayersRead)
{
    struct Case {
        const char* name;
        QString source;
        QStringList encoding;
        const char* written;
    };
    // A screen recording keeps its pixels in RGB; x264 would carry that over as 4:4:4.
    const Case cases[] {
        {"an odd-sized film", u"odd.mkv"_s, {u"-c:v"_s, u"libx264"_s, u"-pix_fmt"_s, u"yuv444p"_s},
            "profile=High width=322 height=242 pix_fmt=yuv420p"},
        {"an RGB screen recording", u"screen.mkv"_s, {u"-c:v"_s, u"libx264rgb"_s},
            "profile=High width=322 height=242 pix_fmt=yuv420p"},
        {"a one-pixel line", u"line.mkv"_s, {u"-c:v"_s, u"ffv1"_s}, "profile=High width=2 height=242 pix_fmt=yuv420p"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Odd sides are rounded up to the next even number, as 4:2:0 stores one colour sample of
        // each sort for a 2 × 2 block: 321 × 241 becomes 322 × 242, and 1 × 241 becomes 2 × 242.
        const QString size = entry.source == u"line.mkv"_s ? u"1x241"_s : u"321x241"_s;
        testing::makeWithFfmpeg(
            QStringList {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=duration=1:size=%1:rate=5"_s.arg(size), u"-f"_s,
                u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s, u"-shortest"_s}
            + entry.encoding + QStringList {file(entry.source)});
        for (const Format format : {Format::mp4, Format::mov}) {
            const FileConverterService::Outcome outcome = convert(entry.source, format);
            const QString written = writtenPath(outcome);
            // errorOf is dereferenced just when the assertion fails; an empty written path then
            // means that the outcome holds an error.
            ASSERT_FALSE(written.isEmpty()) << errorOf(outcome)->message().toStdString();
            const testing::ToolResult probed = testing::runTool(u"ffprobe"_s,
                {u"-v"_s, u"error"_s, u"-select_streams"_s, u"v:0"_s, u"-show_entries"_s,
                    u"stream=width,height,pix_fmt,profile"_s, u"-of"_s, u"default=noprint_wrappers=1"_s, written});
            EXPECT_EQ(probed.output.simplified(), QLatin1String(entry.written));
            EXPECT_TRUE(testing::probe(written).contains(u"codec_name=h264 codec_name=aac"_s));
            QFile::remove(written);
        }
    }
}

TEST_F(FileConverterServiceTest, ReadsTheAudioFilesItOffersAConversionFor)
{
    struct Case {
        const char* name;
        QStringList encoding;
    };
    // Each container has to be known twice: by its extension, so that the file counts as audio,
    // and in the input whitelist, so that ffmpeg opens it.
    const Case cases[] {
        {"tone.caf", {u"-c:a"_s, u"pcm_s16be"_s}},
        {"tone.ac3", {u"-c:a"_s, u"ac3"_s}},
        {"tone.wv", {u"-c:a"_s, u"wavpack"_s}},
        {"tone.au", {u"-c:a"_s, u"pcm_s16be"_s}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QString source = QLatin1String(entry.name);
        testing::makeWithFfmpeg(
            QStringList {u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=frequency=440:duration=1"_s, u"-ar"_s, u"48000"_s}
            + entry.encoding + QStringList {file(source)});
        ASSERT_EQ(service.mediaKind(QUrl::fromLocalFile(file(source)), false), Kind::audio);
        const FileConverterService::Outcome outcome = convert(source, Format::m4a);
        const QString written = writtenPath(outcome);
        ASSERT_FALSE(written.isEmpty()) << errorOf(outcome)->message().toStdString();
        EXPECT_TRUE(testing::probe(written).contains(u"codec_name=aac format_name=mov"_s))
            << testing::probe(written).toStdString();
    }
}

TEST_F(FileConverterServiceTest, ADamagedVideoFailsWithTheToolsMessageAndOneWithoutStreamsCannotBeExported)
{
    testing::makeVideo(file(u"whole.mp4"_s), 2);
    QFile whole(file(u"whole.mp4"_s));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Half of the file leaves enough for its streams to be found, so the failure comes during the
    // conversion and carries the tool's own message.
    testing::writeFile(file(u"cut.mp4"_s), whole.read(whole.size() / 2));
    const std::optional<FileConverterError> cut = errorOf(convert(u"cut.mp4"_s, Format::mov));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->kind(), FileConverterError::Kind::converter);
    EXPECT_TRUE(cut->message().contains(u"corrupt input packet"_s)) << cut->message().toStdString();
    EXPECT_TRUE(testing::stagingFolders(folder.path()).isEmpty());

    testing::writeFile(file(u"empty.mkv"_s), "not a film");
    expectCode(convert(u"empty.mkv"_s, Format::mp4), 8, u"This media file cannot be exported on this computer."_s);
}

TEST_F(FileConverterServiceTest, APlaylistNamedAsAVideoReachesNoAddress)
{
    // The server listens on a free local port that the playlist names, so a fetch of the segment
    // would show as a connection.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    testing::writeFile(file(u"clip.mp4"_s),
        u"#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:%1/segment.ts\n#EXT-X-ENDLIST\n"_s
            .arg(server.serverPort())
            .toUtf8());
    const std::optional<FileConverterError> error = errorOf(convert(u"clip.mp4"_s, Format::mov));
    ASSERT_TRUE(error);
    // The first check gives a late connection 200 ms to arrive, and the second finds one that was
    // queued earlier.
    EXPECT_FALSE(server.waitForNewConnection(200));
    EXPECT_FALSE(server.hasPendingConnections());
}

TEST_F(FileConverterServiceTest, APlaylistNamedAsMediaPullsInNoOtherLocalFile)
{
    // A real, playable video lies beside the playlist: following the reference could succeed, so
    // an error shows that its content was not taken in.
    testing::makeVideo(file(u"private.ts"_s), 1);
    const QByteArray playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nprivate.ts\n#EXT-X-ENDLIST\n";
    const QByteArray concatList = "ffconcat version 1.0\nfile private.ts\n";
    struct Case {
        const char* name;
        QString source;
        QByteArray contents;
        Format format;
    };
    const Case cases[] {
        {"a playlist as a video", u"clip.mp4"_s, playlist, Format::mov},
        {"a playlist as a song", u"song.m4a"_s, playlist, Format::wav},
        {"a list of files as a video", u"list.mkv"_s, concatList, Format::mp4},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        testing::writeFile(file(entry.source), entry.contents);
        const FileConverterService::Outcome outcome = convert(entry.source, entry.format);
        EXPECT_TRUE(errorOf(outcome)) << "converted to " << writtenPath(outcome).toStdString();
        EXPECT_TRUE(testing::stagingFolders(folder.path()).isEmpty());
    }
}

TEST_F(FileConverterServiceTest, ArchivesKeepTheSourceUnderItsOwnNameAtTheTop)
{
    testing::writeFile(file(u"Photos/a.txt"_s), "a");
    testing::writeFile(file(u"Photos/inner/b.txt"_s), "b");
    // A name that starts with a dash could be taken for options by zip, tar or gzip; it has to
    // arrive as a file.
    testing::writeFile(file(u"-notes.txt"_s), "dash");

    const QString zip = writtenPath(convert(u"Photos"_s, Format::zip));
    ASSERT_EQ(zip, file(u"Photos-converted.zip"_s));
    // -Z1 prints bare entry names, one per line. They are sorted before the comparison, so the
    // order of entries inside the archive does not matter.
    const testing::ToolResult listed = testing::runTool(u"unzip"_s, {u"-Z1"_s, zip});
    QStringList entries = listed.output.split(u'\n', Qt::SkipEmptyParts);
    entries.sort();
    EXPECT_EQ(entries, (QStringList {u"Photos/"_s, u"Photos/a.txt"_s, u"Photos/inner/"_s, u"Photos/inner/b.txt"_s}));

    const QString tarGzip = writtenPath(convert(u"Photos"_s, Format::tarGzip));
    ASSERT_EQ(tarGzip, file(u"Photos-converted.tar.gz"_s));
    const testing::ToolResult tarList = testing::runTool(u"tar"_s, {u"-tzf"_s, tarGzip});
    // The folder itself comes first, so unpacking makes one Photos folder instead of spreading its
    // content, and no path from the disk goes before it.
    EXPECT_TRUE(tarList.output.startsWith(u"Photos/\n"_s)) << tarList.output.toStdString();
    EXPECT_TRUE(tarList.output.contains(u"Photos/inner/b.txt"_s));

    const QString tar = writtenPath(convert(u"-notes.txt"_s, Format::tar));
    EXPECT_EQ(testing::runTool(u"tar"_s, {u"-tf"_s, tar}).output, u"-notes.txt\n"_s);

    const QString gzip = writtenPath(convert(u"-notes.txt"_s, Format::gzip));
    ASSERT_EQ(gzip, file(u"-notes-converted.gz"_s));
    EXPECT_EQ(testing::runTool(u"gzip"_s, {u"-t"_s, gzip}).exitCode, 0);
    EXPECT_EQ(testing::runTool(u"gzip"_s, {u"-dc"_s, gzip}).output, u"dash"_s);

    // GZ holds one file's bytes and no folder tree. A folder therefore gets its own message that
    // names TAR and ZIP, not the general refusal with code 2.
    expectCode(
        convert(u"Photos"_s, Format::gzip), 14, u"GZ can archive single files only. Use TAR or ZIP for folders."_s);
    EXPECT_FALSE(QFile::exists(file(u"Photos-converted.gz"_s)));
}

TEST_F(FileConverterServiceTest, AnArchiveFormatTakesAnyKindOfFile)
{
    writeImage(u"photo.png"_s);
    const QString tar = writtenPath(convert(u"photo.png"_s, Format::tarGzip));
    EXPECT_EQ(testing::runTool(u"tar"_s, {u"-tzf"_s, tar}).output, u"photo.png\n"_s);
}

TEST_F(FileConverterServiceTest, TakenNamesAreNumberedReplacedOrAskedAbout)
{
    writeImage(u"photo.png"_s);
    testing::writeFile(file(u"photo-converted.jpg"_s), "older");
    // Numbering is the default. The older file holds the plain name and the first run takes -1, so
    // the second gets -2.
    EXPECT_EQ(writtenPath(convert(u"photo.png"_s, Format::jpeg)), file(u"photo-converted-1.jpg"_s));
    EXPECT_EQ(writtenPath(convert(u"photo.png"_s, Format::jpeg)), file(u"photo-converted-2.jpg"_s));

    options.existingFileBehavior = FileConverterExistingFileBehavior::replace;
    EXPECT_EQ(writtenPath(convert(u"photo.png"_s, Format::jpeg)), file(u"photo-converted.jpg"_s));
    EXPECT_EQ(QImage(file(u"photo-converted.jpg"_s)).size(), QSize(64, 48));

    options.existingFileBehavior = FileConverterExistingFileBehavior::ask;
    // The chosen name is used as it is: no .jpg is added or swapped in, although JPEG was asked
    // for.
    chooser.answers = {file(u"chosen name.png"_s)};
    EXPECT_EQ(writtenPath(convert(u"photo.png"_s, Format::jpeg)), file(u"chosen name.png"_s));
    ASSERT_EQ(chooser.requests.size(), 1U);
    const SaveLocationChooser::Request& asked = chooser.requests.front();
    EXPECT_EQ(asked.suggestedName, u"photo-converted.jpg"_s);
    EXPECT_EQ(asked.folder, folder.path());
    EXPECT_EQ(asked.acceptLabel, u"Convert"_s);
    EXPECT_EQ(asked.title, u"Choose where to save the converted file."_s);
    EXPECT_TRUE(asked.isModal);
    EXPECT_TRUE(asked.nameFilter.isEmpty());

    chooser.answers = {std::nullopt};
    expectCode(convert(u"photo.png"_s, Format::jpeg), 16, u"Conversion was cancelled."_s);
}

TEST_F(FileConverterServiceTest, NeverWritesOverItsSource)
{
    writeImage(u"photo.png"_s);
    // Without a suffix the proposed name is photo.png, the source itself. Numbering steps aside to
    // photo-1.png, whereas replacing would hit the source and is refused with code 15.
    options.filenameSuffix.clear();
    EXPECT_EQ(writtenPath(convert(u"photo.png"_s, Format::png)), file(u"photo-1.png"_s));
    options.existingFileBehavior = FileConverterExistingFileBehavior::replace;
    expectCode(convert(u"photo.png"_s, Format::png), 15, u"Choose a different output file."_s);

    // The chosen output reaches the source through a linked folder or a linked file.
    QDir().mkpath(file(u"real"_s));
    writeImage(u"real/photo.png"_s);
    ASSERT_TRUE(QFile::link(file(u"real"_s), file(u"linked"_s)));
    ASSERT_TRUE(QFile::link(file(u"real/photo.png"_s), file(u"alias.png"_s)));
    options.outputLocation = FileConverterOutputLocation::askEveryTime;
    // Both paths differ from the source's as text, so comparing strings is not enough; the links
    // have to be followed to see that it is the same file.
    for (const QString& chosen : {file(u"linked/photo.png"_s), file(u"alias.png"_s)}) {
        chooser.answers = {chosen};
        expectCode(convert(u"real/photo.png"_s, Format::png), 15);
    }
    EXPECT_EQ(QImage(file(u"real/photo.png"_s)).size(), QSize(64, 48));
}

TEST_F(FileConverterServiceTest, WritesIntoDownloadsWhenAsked)
{
    testing::writeFile(file(u"Photos/a.txt"_s), "a");
    options.outputLocation = FileConverterOutputLocation::downloads;
    // This is the Downloads folder of the account that runs the test, outside the temporary one,
    // so the test removes its output itself.
    const QString downloads = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
    ASSERT_FALSE(downloads.isEmpty());
    QDir().mkpath(downloads);
    const QString written = writtenPath(convert(u"Photos"_s, Format::zip));
    EXPECT_EQ(QFileInfo(written).path(), downloads);
    EXPECT_TRUE(QFileInfo(written).fileName().startsWith(u"Photos-converted"_s));
    QFile::remove(written);
}

TEST_F(FileConverterServiceTest, CancellingStopsTheToolAndLeavesTheExistingOutputAlone)
{
    // Sixty seconds of video, re-encoded at high quality, should still be running when the
    // cancellation comes; a mere stream copy could be over by then.
    testing::makeVideo(file(u"long.mp4"_s), 60, u"640x480"_s);
    testing::writeFile(file(u"long-converted.mov"_s), "the older file");
    options.existingFileBehavior = FileConverterExistingFileBehavior::replace;
    options.videoQuality = FileConverterVideoQuality::high;
    std::shared_ptr<FileConverterTask> task;
    const FileConverterService::Outcome outcome
        = testing::convertAndWait(service, item(u"long.mp4"_s), Format::mov, options, &task, [&] {
              // Once the export has begun writing.
              QElapsedTimer waited;
              waited.start();
              // The export writes into a staging folder beside the output, under the final name,
              // so that file's appearance marks the start of writing.
              const auto writing = [this] {
                  const QStringList staging = testing::stagingFolders(folder.path());
                  return !staging.isEmpty() && QFile::exists(file(staging.first() + u"/long-converted.mov"_s));
              };
              while (waited.elapsed() < 20000 && !writing()) {
                  QThread::msleep(20);
              }
              EXPECT_TRUE(writing());
              task->cancel();
          });
    const std::optional<FileConverterError> error = errorOf(outcome);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isCancellation());
    EXPECT_TRUE(testing::stagingFolders(folder.path()).isEmpty());
    // pgrep -f searches whole command lines, and a converter working here has the folder's path in
    // its own; a non-zero exit means that no such process was found.
    EXPECT_NE(testing::runTool(u"pgrep"_s, {u"-f"_s, folder.path()}).exitCode, 0);
    QFile older(file(u"long-converted.mov"_s));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "the older file");
}

TEST_F(FileConverterServiceTest, AFileAppearingAtTheOutputMeanwhileIsNotOverwritten)
{
    testing::makeVideo(file(u"clip.mp4"_s), 20, u"320x240"_s);
    std::shared_ptr<FileConverterTask> task;
    // The output's name was free when the test began. The file written meanwhile must make the
    // conversion fail with EEXIST, so putting the result in place may not simply replace what is
    // there, and a check for a free name at the start is not enough.
    const FileConverterService::Outcome outcome = testing::convertAndWait(service, item(u"clip.mp4"_s), Format::mov,
        options, &task, [&] { testing::writeFile(file(u"clip-converted.mov"_s), "came meanwhile"); });
    const std::optional<FileConverterError> error = errorOf(outcome);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), FileConverterError::Kind::system);
    EXPECT_EQ(error->code(), EEXIST);
    QFile kept(file(u"clip-converted.mov"_s));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "came meanwhile");
    EXPECT_TRUE(testing::stagingFolders(folder.path()).isEmpty());
}

TEST_F(FileConverterServiceTest, FailsClearlyWhereNoFileCanBeWritten)
{
    // Run as root here, where file modes stop nothing: a parent that is a file, a name too long for any.
    testing::writeFile(file(u"plain"_s), "a file");
    writeImage(u"photo.png"_s);
    options.outputLocation = FileConverterOutputLocation::askEveryTime;
    // plain is a file, so a path that leads through it fails with ENOTDIR, for root too.
    chooser.answers = {file(u"plain/photo.jpg"_s)};
    const std::optional<FileConverterError> notAFolder = errorOf(convert(u"photo.png"_s, Format::jpeg));
    ASSERT_TRUE(notAFolder);
    EXPECT_EQ(notAFolder->code(), ENOTDIR);

    options.outputLocation = FileConverterOutputLocation::sameFolder;
    // The 5 characters of photo, 250 of the suffix and 4 of .jpg make 259, above the 255 bytes
    // that Linux file systems commonly allow for a name.
    options.filenameSuffix = QString(250, u'x');
    const std::optional<FileConverterError> tooLong = errorOf(convert(u"photo.png"_s, Format::jpeg));
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->code(), ENAMETOOLONG);
    // Just plain and photo.png remain, so neither failure left a partial file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
} // namespace larkspire
