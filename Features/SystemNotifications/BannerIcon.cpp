/*
 * Checks the icon a banner sends and returns either a theme icon name unchanged or the canonical
 * path of a readable regular file, and nothing for other input.
 */
#include "BannerIcon.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace larkspire {

std::optional<QString> BannerIcon::usable(const QString& sent)
{
    const QString icon = sent.trimmed();
    if (icon.isEmpty()) {
        return std::nullopt;
    }
    QString path;
    if (icon.startsWith(u"file:"_s)) {
        const QUrl url(icon);
        if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) {
            return std::nullopt;
        }
        path = url.toLocalFile();
    } else if (icon.startsWith(u'/')) {
        path = icon;
    } else {
        // The pattern has no slash or colon and wants a letter or digit first, so "icons/a.png",
        // "../a" and "http:a" all fail.
        static const QRegularExpression themeName(u"^[A-Za-z0-9][A-Za-z0-9_.+-]*$"_s);
        if (icon.size() > maximumNameCharacters || !themeName.match(icon).hasMatch()) {
            return std::nullopt;
        }
        return icon;
    }
    const QFileInfo file(path);
    // Links are resolved first, so the checks below apply to the final target, and that target is
    // what the caller gets. The path is empty when the file does not exist.
    const QString target = file.canonicalFilePath();
    const QFileInfo resolved(target);
    // A FIFO or a device is no file here: Qt reads those as sequential, not regular, files.
    if (target.isEmpty() || !resolved.isFile() || resolved.isSymLink() || !resolved.isReadable()
        || resolved.size() > maximumFileBytes) {
        return std::nullopt;
    }
    return target;
}

} // namespace larkspire
