#include "DownloadFileNames.h"

#include <QByteArray>

namespace larkspire {

namespace {

// The name with its last extension removed, as a file URL would lose it: a
// name that is only a dot and an extension (".tmp") has none to lose.
QString withoutLastExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

bool DownloadFileNames::isTemporaryDownloadFile(const QString& name)
{
    return isTemporaryDownloadFile(QByteArrayView(name.toUtf8()));
}

bool DownloadFileNames::isTemporaryDownloadFile(QByteArrayView encodedName)
{
    static constexpr QByteArrayView suffixes[] {".download", ".crdownload", ".part", ".partial", ".tmp"};
    for (const QByteArrayView suffix : suffixes) {
        if (encodedName.size() >= suffix.size()
            && qstrnicmp(
                   encodedName.data() + encodedName.size() - suffix.size(), suffix.size(), suffix.data(), suffix.size())
                == 0) {
            return true;
        }
    }
    return false;
}

QString DownloadFileNames::displayName(const QString& name)
{
    QString current = name;
    while (isTemporaryDownloadFile(current)) {
        const QString shorter = withoutLastExtension(current);
        if (shorter == current || !isTemporaryDownloadFile(shorter)) {
            return shorter;
        }
        current = shorter;
    }
    return current;
}

QString DownloadFileNames::lastExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

} // namespace larkspire
