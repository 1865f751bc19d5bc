/*
 * Builds the request for the converter's open dialog from four extension lists. Each list serves
 * twice, once in its own filter and once in the combined one, so an extension added to a list
 * shows up in both.
 */
#include "FileConverterOpenPanelRequest.h"

namespace larkspire {

namespace {

// Joins a label and its extensions into the form Qt file dialogs read: "Images" with png and jpg
// gives "Images (*.png *.jpg)". The extensions are therefore listed without a dot.
QString filter(const QString& label, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

OpenFileChooser::Request FileConverterOpenPanelRequest::make()
{
    static const QStringList images {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("jpe"), QStringLiteral("jfif"), QStringLiteral("heic"), QStringLiteral("webp"),
        QStringLiteral("avif"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("pdf")};
    static const QStringList videos {QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"),
        QStringLiteral("qt"), QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("avi"),
        QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("wmv"), QStringLiteral("flv")};
    static const QStringList audio {QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("m4r"),
        QStringLiteral("aac"), QStringLiteral("adts"), QStringLiteral("wav"), QStringLiteral("wave"),
        QStringLiteral("aif"), QStringLiteral("aiff"), QStringLiteral("flac"), QStringLiteral("ogg"),
        QStringLiteral("oga"), QStringLiteral("opus"), QStringLiteral("wma")};
    // A name such as "backup.tar.gz" is matched by "*.gz"; "backup.tgz" needs its own entry.
    static const QStringList archives {QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("tgz"),
        QStringLiteral("gz"), QStringLiteral("rar"), QStringLiteral("7z")};
    // The combined filter stands first, ahead of the narrower ones. Folders are allowed by a flag
    // of their own, as the name patterns describe files.
    return {
        .title = QStringLiteral("Choose a file to convert"),
        .acceptLabel = QStringLiteral("Choose"),
        .nameFilters
        = {filter(QStringLiteral("Images, videos, audio and archives"), images + videos + audio + archives),
            filter(QStringLiteral("Images"), images), filter(QStringLiteral("Videos"), videos),
            filter(QStringLiteral("Audio"), audio), filter(QStringLiteral("Archives"), archives)},
        .allowsFolders = true,
    };
}

} // namespace larkspire
