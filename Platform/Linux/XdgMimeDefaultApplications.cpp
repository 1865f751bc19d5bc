#include "Platform/Linux/XdgMimeDefaultApplications.h"

#include <QProcess>
#include <QRegularExpression>

namespace larkspire {

XdgMimeDefaultApplications::XdgMimeDefaultApplications(QString program) : program_(std::move(program))
{
}

QString XdgMimeDefaultApplications::defaultApplication(const QString& mimeType)
{
    // A type and a subtype of letters, digits and "+-._"; anything else is no type to ask about.
    static const QRegularExpression typeSyntax(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9+._-]*/[A-Za-z0-9][A-Za-z0-9+._-]*$"));
    if (!typeSyntax.match(mimeType).hasMatch()) {
        return {};
    }
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(program_, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        return {};
    }
    QString entry = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (entry.endsWith(QLatin1String(".desktop"))) {
        entry.chop(8);
    }
    return entry;
}

bool XdgMimeDefaultApplications::hasHandler(const QString& scheme)
{
    // A scheme is letters, digits, "+", "-" and "."; anything else is no scheme to ask about.
    static const QRegularExpression schemeSyntax(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!schemeSyntax.match(scheme).hasMatch()) {
        return false;
    }
    return !defaultApplication(u"x-scheme-handler/" + scheme).isEmpty();
}

} // namespace larkspire
