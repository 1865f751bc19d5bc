#include "DownloadFileNames.h"

#include <QStringList>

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
    static const QStringList suffixes {QStringLiteral(".download"), QStringLiteral(".crdownload"),
        QStringLiteral(".part"), QStringLiteral(".partial"), QStringLiteral(".tmp")};
    for (const QString& suffix : suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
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
