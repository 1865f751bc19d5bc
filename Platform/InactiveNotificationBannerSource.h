#pragma once

// A banner source without a notification server: nothing is ever captured.

#include "Platform/NotificationBannerSource.h"

namespace larkspire {

class InactiveNotificationBannerSource final : public NotificationBannerSource {
public:
    using NotificationBannerSource::NotificationBannerSource;

    std::optional<NotificationServer> notificationServer() override { return std::nullopt; }
    bool attach(const NotificationServer&, std::function<void(const PostedBanner&)>) override { return false; }
    void detach() override { }
};

} // namespace larkspire
