#include "Platform/Linux/XdgMimeUrlSchemeHandlers.h"

#include "Platform/Linux/XdgMimeDefaultApplications.h"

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
    return !XdgMimeDefaultApplications(program_).defaultApplication(u"x-scheme-handler/" + scheme).isEmpty();
}

} // namespace larkspire
