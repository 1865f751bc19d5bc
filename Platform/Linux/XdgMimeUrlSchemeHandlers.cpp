#include "Platform/Linux/XdgMimeUrlSchemeHandlers.h"

#include <QProcess>
#include <QRegularExpression>

namespace larkspire {

XdgMimeUrlSchemeHandlers::XdgMimeUrlSchemeHandlers(QString program) : program_(std::move(program))
{
}

bool XdgMimeUrlSchemeHandlers::hasHandler(const QString& scheme)
{
    // A scheme is letters, digits, "+", "-" and "."; anything else is no scheme to ask about.
    static const QRegularExpression schemeSyntax(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    if (!schemeSyntax.match(scheme).hasMatch()) {
        return false;
    }
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(program_, {QStringLiteral("query"), QStringLiteral("default"), u"x-scheme-handler/" + scheme});
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && !QString::fromUtf8(query.readAllStandardOutput()).trimmed().isEmpty();
}

} // namespace larkspire
