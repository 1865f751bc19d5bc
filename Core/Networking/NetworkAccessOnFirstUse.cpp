/*
 * Builds the network access manager inside the first get() and returns that same object from every
 * later call.
 */
#include "Core/Networking/NetworkAccessOnFirstUse.h"

#include <QNetworkAccessManager>

namespace larkspire {

NetworkAccessOnFirstUse::NetworkAccessOnFirstUse(Setup setup) : setup_(std::move(setup))
{
}

// Defined here because the unique_ptr can delete only a complete QNetworkAccessManager.
NetworkAccessOnFirstUse::~NetworkAccessOnFirstUse() = default;

QNetworkAccessManager& NetworkAccessOnFirstUse::get()
{
    if (!manager_) {
        manager_ = std::make_unique<QNetworkAccessManager>();
        if (setup_) {
            setup_(*manager_);
        }
    }
    return *manager_;
}

} // namespace larkspire
