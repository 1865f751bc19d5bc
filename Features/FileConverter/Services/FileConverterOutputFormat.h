#pragma once

// The converter's 23 output formats and what the pipeline and the menus read of each. Stored and identified by
// the raw string of its case ("tarGzip", not "TAR.GZ"); allCases<FileConverterOutputFormat>() lists them in
// order: images, videos, audio, archives.

#include "Core/Notch/RawValueEnum.h"
#include "Features/FileConverter/Services/FileConverterMediaKind.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

enum class FileConverterOutputFormat {
    png,
    jpeg,
    heic,
    webp,
    avif,
    tiff,
    gif,
    bmp,
    pdf,
    mp4,
    mov,
    m4v,
    aac,
    aiff,
    m4a,
    flac,
    mp3,
    ogg,
    wav,
    zip,
    tar,
    tarGzip,
    gzip,
};

template <> struct RawValueCases<FileConverterOutputFormat> {
    static constexpr std::array cases {
        RawValueCase {FileConverterOutputFormat::png, u"png"},
        RawValueCase {FileConverterOutputFormat::jpeg, u"jpeg"},
        RawValueCase {FileConverterOutputFormat::heic, u"heic"},
        RawValueCase {FileConverterOutputFormat::webp, u"webp"},
        RawValueCase {FileConverterOutputFormat::avif, u"avif"},
        RawValueCase {FileConverterOutputFormat::tiff, u"tiff"},
        RawValueCase {FileConverterOutputFormat::gif, u"gif"},
        RawValueCase {FileConverterOutputFormat::bmp, u"bmp"},
        RawValueCase {FileConverterOutputFormat::pdf, u"pdf"},
        RawValueCase {FileConverterOutputFormat::mp4, u"mp4"},
        RawValueCase {FileConverterOutputFormat::mov, u"mov"},
        RawValueCase {FileConverterOutputFormat::m4v, u"m4v"},
        RawValueCase {FileConverterOutputFormat::aac, u"aac"},
        RawValueCase {FileConverterOutputFormat::aiff, u"aiff"},
        RawValueCase {FileConverterOutputFormat::m4a, u"m4a"},
        RawValueCase {FileConverterOutputFormat::flac, u"flac"},
        RawValueCase {FileConverterOutputFormat::mp3, u"mp3"},
        RawValueCase {FileConverterOutputFormat::ogg, u"ogg"},
        RawValueCase {FileConverterOutputFormat::wav, u"wav"},
        RawValueCase {FileConverterOutputFormat::zip, u"zip"},
        RawValueCase {FileConverterOutputFormat::tar, u"tar"},
        RawValueCase {FileConverterOutputFormat::tarGzip, u"tarGzip"},
        RawValueCase {FileConverterOutputFormat::gzip, u"gzip"},
    };
};

// The group a format belongs to: image, video, audio, or archive for the last four.
FileConverterMediaKind formatGroup(FileConverterOutputFormat format);

// The label in the format menus and at the start of some messages: "PNG", "TAR.GZ".
QString title(FileConverterOutputFormat format);
// The extension the output file gets: "jpg", "tar.gz".
QString fileExtension(FileConverterOutputFormat format);
// The lower-case extensions with which an input already is in this format.
QStringList filenameExtensions(FileConverterOutputFormat format);
// The type identifier an image format is written and asked for by ("public.png"); none outside the images.
std::optional<QString> imageTypeIdentifier(FileConverterOutputFormat format);
// Whether the image quality setting is passed on (JPEG, HEIC, WEBP, AVIF).
bool takesImageQuality(FileConverterOutputFormat format);
// The audio file-format and data-format codes ("m4af", "aac "); none outside the audio group.
std::optional<QString> afconvertFileFormat(FileConverterOutputFormat format);
std::optional<QString> afconvertDataFormat(FileConverterOutputFormat format);

// The formats offered for an input: the kind's own (for images those of `writableImageTypes`, the type
// identifiers this computer writes), then ZIP, TAR, TAR.GZ and, unless the input is a folder, GZ. The input's own
// format stays in the list.
QList<FileConverterOutputFormat> formatsFor(
    FileConverterMediaKind kind, bool isDirectory, const QSet<QString>& writableImageTypes);

} // namespace larkspire
