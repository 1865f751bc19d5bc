#pragma once

// No service sends files: there is no AirDrop and no Messages here.

#include "Platform/FileSharingServices.h"

namespace larkspire {

class InactiveFileSharingServices final : public FileSharingServices {
public:
    bool exists(Service) const override { return false; }
    bool canShare(Service, const QList<QUrl>&) const override { return false; }
    void share(Service, const QList<QUrl>&, std::function<void(Verdict)> verdict) override
    {
        verdict({Verdict::Kind::failed, QStringLiteral("The service is not available.")});
    }
};

} // namespace larkspire
