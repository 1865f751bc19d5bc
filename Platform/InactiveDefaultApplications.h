#pragma once

// A desktop where no default application is known.

#include "Platform/DefaultApplications.h"

namespace larkspire {

class InactiveDefaultApplications final : public DefaultApplications {
public:
    QString defaultApplication(const QString&) override { return {}; }
};

} // namespace larkspire
