/*
 * Holds one table row per output format and answers every question about a format from it. The
 * accessors each read one column through traits(), and absent texts come out as an empty optional.
 * formatsFor() builds the list offered for an input by filtering the rows by group, then adding
 * the archive formats. The table is constant once built, so there is no call order to keep.
 */
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"

#include <QSet>

namespace larkspire {

namespace {

using Format = FileConverterOutputFormat;

// Rows are filled by position, so a new field must be added at the same place in each row. A null
// pointer means that the format has no such value.
struct FormatTraits {
    const char* title;
    const char* fileExtension;
    QStringList filenameExtensions;
    FileConverterMediaKind group;
    const char* imageTypeIdentifier;
    bool takesImageQuality;
    const char* afconvertFileFormat;
    const char* afconvertDataFormat;
};

const FormatTraits& traits(Format format)
{
    using Kind = FileConverterMediaKind;
    // The row is found by the enumerator's number: png is 0, mp4 is 9 and gzip is 22. Rows must
    // therefore follow the order of the enum. A surplus row does not compile, but a missing one
    // does and leaves the last entry zeroed.
    static const std::array<FormatTraits, allCases<Format>().size()> table {{
        {"PNG", "png", {"png"}, Kind::image, "public.png", false, nullptr, nullptr},
        {"JPEG", "jpg", {"jpg", "jpeg", "jpe", "jfif"}, Kind::image, "public.jpeg", true, nullptr, nullptr},
        {"HEIC", "heic", {"heic"}, Kind::image, "public.heic", true, nullptr, nullptr},
        {"WEBP", "webp", {"webp"}, Kind::image, "org.webmproject.webp", true, nullptr, nullptr},
        {"AVIF", "avif", {"avif"}, Kind::image, "public.avif", true, nullptr, nullptr},
        {"TIFF", "tiff", {"tif", "tiff"}, Kind::image, "public.tiff", false, nullptr, nullptr},
        {"GIF", "gif", {"gif"}, Kind::image, "com.compuserve.gif", false, nullptr, nullptr},
        {"BMP", "bmp", {"bmp"}, Kind::image, "com.microsoft.bmp", false, nullptr, nullptr},
        {"PDF", "pdf", {"pdf"}, Kind::image, "com.adobe.pdf", false, nullptr, nullptr},
        {"MP4", "mp4", {"mp4"}, Kind::video, nullptr, false, nullptr, nullptr},
        {"MOV", "mov", {"mov"}, Kind::video, nullptr, false, nullptr, nullptr},
        {"M4V", "m4v", {"m4v"}, Kind::video, nullptr, false, nullptr, nullptr},
        {"AAC", "aac", {"aac"}, Kind::audio, nullptr, false, "adts", "aac "},
        {"AIFF", "aiff", {"aiff", "aif"}, Kind::audio, nullptr, false, "AIFF", "BEI16"},
        {"M4A", "m4a", {"m4a", "m4r"}, Kind::audio, nullptr, false, "m4af", "aac "},
        {"FLAC", "flac", {"flac"}, Kind::audio, nullptr, false, "flac", "flac"},
        {"MP3", "mp3", {"mp3"}, Kind::audio, nullptr, false, "MPG3", ".mp3"},
        {"OGG", "ogg", {"ogg", "oga", "opus"}, Kind::audio, nullptr, false, "Oggf", "opus"},
        {"WAV", "wav", {"wav"}, Kind::audio, nullptr, false, "WAVE", "LEI16"},
        {"ZIP", "zip", {"zip"}, Kind::archive, nullptr, false, nullptr, nullptr},
        {"TAR", "tar", {"tar"}, Kind::archive, nullptr, false, nullptr, nullptr},
        {"TAR.GZ", "tar.gz", {"tar.gz", "tgz"}, Kind::archive, nullptr, false, nullptr, nullptr},
        {"GZ", "gz", {"gz"}, Kind::archive, nullptr, false, nullptr, nullptr},
    }};
    // at() throws for a number outside the table instead of reading past its end.
    return table.at(static_cast<std::size_t>(format));
}

std::optional<QString> optionalText(const char* text)
{
    // The null check is needed because fromLatin1() would turn null into a null QString, which
    // callers would take for a value that is present.
    return text == nullptr ? std::nullopt : std::optional<QString>(QString::fromLatin1(text));
}

QList<Format> groupFormats(FileConverterMediaKind group)
{
    QList<Format> formats;
    // Walks the cases in their declared order, which thus becomes the order of the offered list.
    for (const Format format : allCases<Format>()) {
        if (traits(format).group == group) {
            formats.append(format);
        }
    }
    return formats;
}

QList<Format> writableImageFormats(const QSet<QString>& writable)
{
    QList<Format> formats;
    for (const Format format : groupFormats(FileConverterMediaKind::image)) {
        // Each image row has an identifier, so it is read here without a null check; a row added
        // to that group needs one too. An empty set yields no image formats.
        if (writable.contains(QString::fromLatin1(traits(format).imageTypeIdentifier))) {
            formats.append(format);
        }
    }
    return formats;
}

} // namespace

FileConverterMediaKind formatGroup(FileConverterOutputFormat format)
{
    return traits(format).group;
}

QString title(FileConverterOutputFormat format)
{
    return QString::fromLatin1(traits(format).title);
}

QString fileExtension(FileConverterOutputFormat format)
{
    return QString::fromLatin1(traits(format).fileExtension);
}

QStringList filenameExtensions(FileConverterOutputFormat format)
{
    return traits(format).filenameExtensions;
}

std::optional<QString> imageTypeIdentifier(FileConverterOutputFormat format)
{
    return optionalText(traits(format).imageTypeIdentifier);
}

bool takesImageQuality(FileConverterOutputFormat format)
{
    return traits(format).takesImageQuality;
}

// This code and the next are lookup keys for the media transcoder, which rejects a format that has
// no file-format code.
std::optional<QString> afconvertFileFormat(FileConverterOutputFormat format)
{
    return optionalText(traits(format).afconvertFileFormat);
}

std::optional<QString> afconvertDataFormat(FileConverterOutputFormat format)
{
    return optionalText(traits(format).afconvertDataFormat);
}

QList<FileConverterOutputFormat> formatsFor(
    FileConverterMediaKind kind, bool isDirectory, const QSet<QString>& writableImageTypes)
{
    QList<Format> formats;
    switch (kind) {
    case FileConverterMediaKind::image:
        // Only images are filtered, since their writers depend on the Qt plugins and codecs
        // present; video and audio formats are listed unconditionally.
        formats = writableImageFormats(writableImageTypes);
        break;
    case FileConverterMediaKind::video:
    case FileConverterMediaKind::audio:
        formats = groupFormats(kind);
        break;
    case FileConverterMediaKind::archive:
    case FileConverterMediaKind::generic:
        // Adds nothing here, because the archive formats are appended below for every kind and
        // would otherwise appear twice.
        break;
    }
    formats.append({Format::zip, Format::tar, Format::tarGzip});
    if (!isDirectory) {
        // gzip compresses a single stream and cannot hold a folder's entries, so a folder gets
        // only the three formats above. An audio file gets its 7 formats plus 4 archives, 11 in
        // all.
        formats.append(Format::gzip);
    }
    return formats;
}

} // namespace larkspire
