#pragma once

// The default applications as xdg-mime knows them: what
// "xdg-mime query default <type>" names within 2 s. A scheme has a handler
// when the query for "x-scheme-handler/<scheme>" names a desktop entry.

#include "Platform/DefaultApplications.h"
#include "Platform/UrlSchemeHandlers.h"

namespace larkspire {

class XdgMimeDefaultApplications final : public DefaultApplications, public UrlSchemeHandlers {
public:
    explicit XdgMimeDefaultApplications(QString program = QStringLiteral("xdg-mime"));

    QString defaultApplication(const QString& mimeType) override;
    bool hasHandler(const QString& scheme) override;

private:
    QString program_;
};

} // namespace larkspire
