#pragma once

// The default applications as xdg-mime knows them: what
// "xdg-mime query default <type>" names within 2 s.

#include "Platform/DefaultApplications.h"

namespace larkspire {

class XdgMimeDefaultApplications final : public DefaultApplications {
public:
    explicit XdgMimeDefaultApplications(QString program = QStringLiteral("xdg-mime"));

    QString defaultApplication(const QString& mimeType) override;

private:
    QString program_;
};

} // namespace larkspire
