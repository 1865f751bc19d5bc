#pragma once

// Owns the one settings window: creates it on first use, brings it to the
// front, and opens it at a section or sub-page. A target is delivered to the
// root view as the notification "SelectSettingsSection" or
// "SelectSettingsSubPage" (userInfo "section" / "subPage") once the root view is
// ready; until then it stays pending. Those notifications posted by others only
// store the target while a show is under way and the root view is not ready
// yet; they never open the window, and with the window closed they are dropped.
// The root view is created with the properties `makeRootProperties` gives for
// the shared deep-link state, once, when the window is first shown.
//
// Every part of the program opens the window through the one shared instance.

#include "App/Settings/SettingsDeepLinkState.h"
#include "Foundation/Published.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <functional>

#include <memory>

class QQuickView;
class QScreen;

namespace larkspire {

class NotificationCenter;
class UserDefaults;

class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* windowIdentifier = "LarkspireSettingsWindow";
    static constexpr const char* selectSectionNotification = SettingsDeepLinkTarget::selectSectionNotification;
    static constexpr const char* selectSubPageNotification = SettingsDeepLinkTarget::selectSubPageNotification;

    using RootProperties = std::function<QVariantMap(SettingsDeepLinkState& deepLinks)>;

    SettingsWindowController(
        NotificationCenter& notifications, QUrl rootView, RootProperties makeRootProperties, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // The instance of the running program; null before the composition root made it.
    static SettingsWindowController* shared();
    static void setShared(SettingsWindowController* controller);

    void showWindow();
    void showWindow(const SettingsDeepLinkTarget& target);
    void deliverPendingDeepLinkIfReady();

    QQuickView* window() const { return window_.get(); }
    // How far down from its top the notch covers `screen` (0 where it is not
    // there): the window opens below it where the screen leaves the room.
    using CoveredTop = std::function<int(const QScreen& screen)>;
    void setCoveredTop(CoveredTop coveredTop) { coveredTop_ = std::move(coveredTop); }
    SettingsDeepLinkState& deepLinkState() { return deepLinkState_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupWindow();
    // Fits the window's frame, title bar included, into its screen's free area and centres it there.
    void fitFrameToScreen();
    void observeLegacyDeepLinkNotifications();

    NotificationCenter& notifications_;
    QUrl rootView_;
    RootProperties makeRootProperties_;
    CoveredTop coveredTop_;
    SettingsDeepLinkState deepLinkState_;
    std::unique_ptr<QQuickView> window_;
    // The window manager tells the frame only once it has framed the shown
    // window: until then a show has fitted the window alone.
    bool awaitsFrame_ = false;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
