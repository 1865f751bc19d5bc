#pragma once

// The desktop's scheme handlers as xdg-mime knows them: a scheme has one when
// "xdg-mime query default x-scheme-handler/<scheme>" names a desktop entry
// within 2 s.

#include "Platform/UrlSchemeHandlers.h"

namespace larkspire {

class XdgMimeUrlSchemeHandlers final : public UrlSchemeHandlers {
public:
    explicit XdgMimeUrlSchemeHandlers(QString program = QStringLiteral("xdg-mime"));

    bool hasHandler(const QString& scheme) override;

private:
    QString program_;
};

} // namespace larkspire
