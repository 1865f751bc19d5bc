#pragma once

// Decides when the notch overlay stands above the lock screen: from the moment
// a lock begins (locked or preparing) until the unlock has settled, while the
// lock activity's switch is on or a temporary notice shows. A window that is
// no longer wanted goes 0.2 s later, unless the reason to show it has come
// back by then; with the switch off and no notice it is released as well.
// The host carries the decisions out; on this desktop it makes no window.
// Main thread only.

#include "Core/Notch/NotchModel.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QObject>
#include <QRectF>

#include <optional>

namespace larkspire {

class LockScreenManager;
class LockScreenWindowHost;
class NotchViewModel;
class UserDefaults;

class LockScreenLiveActivityWindowManager final : public QObject {
    Q_OBJECT
public:
    static constexpr double hideCheckDelay = 0.2;

    LockScreenLiveActivityWindowManager(LockScreenManager& lock, NotchViewModel& notch, UserDefaults& defaults,
        Scheduler& scheduler, LockScreenWindowHost& host, QObject* parent = nullptr);

    // The overlay's frame on a screen: 1000 points square at its top centre, one point above its top edge.
    static QRectF overlayFrame(const QRectF& screen);

    // Whether the overlay is wanted now.
    bool isOverlayWanted() const;
    // Drops every subscription and releases the window; at termination.
    void invalidate();

private:
    struct ContentKey {
        std::optional<QString> contentID;
        bool hasTemporary = false;
        bool operator==(const ContentKey&) const = default;
    };
    struct Geometry {
        double baseWidth = 0;
        double baseHeight = 0;
        double scale = 1;
        bool operator==(const Geometry&) const = default;
    };

    static ContentKey contentKey(const NotchModel& model);
    bool isSwitchOn() const;
    void later(void (LockScreenLiveActivityWindowManager::*step)());
    void syncPresentation();
    void present();
    void hide(bool releaseResources);
    void refreshPosition();

    LockScreenManager& lock_;
    NotchViewModel& notch_;
    UserDefaults& defaults_;
    Scheduler& scheduler_;
    LockScreenWindowHost& host_;
    SubscriptionBag subscriptions_;
    std::optional<ContentKey> lastContent_;
    std::optional<Geometry> lastGeometry_;
    bool isInvalidated_ = false;
};

} // namespace larkspire
