#pragma once

// A banner source without a notification server: nothing is ever captured.

#include "Platform/NotificationBannerSource.h"

namespace larkspire {

class InactiveNotificationBannerSource final : public NotificationBannerSource {
public:
    using NotificationBannerSource::NotificationBannerSource;

    std::optional<NotificationServer> notificationServer() override { return std::nullopt; }
    void attach(const NotificationServer&, std::function<void(const PostedBanner&)>,
        std::function<void(bool)> onAttached) override
    {
        onAttached(false);
    }
    void detach() override { }
};

} // namespace larkspire
