#pragma once

// The deep link the settings window controller holds for the settings root
// view: the controller stores the wanted place, and it is handed over once the
// root view says it is ready (on screen). A newer target replaces an older one
// that was not delivered yet. A target is parked only for a show that is under
// way (from the request to show the window until the root view is ready), so a
// link posted while the window stays closed never takes over a later ordinary
// open. The lock lets the root view report from any thread.

#include "App/Settings/SettingsDeepLinkTarget.h"

#include <QMutex>
#include <QObject>

#include <optional>

namespace larkspire {

class SettingsDeepLinkState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isReady() const;
    // Set by the root view when it comes on screen, cleared when it goes.
    void setReady(bool ready);

    // A show of the window is under way; it ends when the root view is ready.
    void beginShow();
    // A target for the show about to start: stored, and the show under way.
    void storePendingTarget(SettingsDeepLinkTarget target);
    // Stores `target` only while a show is under way and the root view is not
    // ready yet; false when it was dropped.
    bool parkTargetForShow(SettingsDeepLinkTarget target);
    // The pending target, cleared, when the root view is ready; none otherwise.
    std::optional<SettingsDeepLinkTarget> takePendingTargetIfReady();
    // In one locked step: the pending target, cleared, and the state ready.
    std::optional<SettingsDeepLinkTarget> takePendingTargetAndBecomeReady();
    std::optional<SettingsDeepLinkTarget> pendingTarget() const;

Q_SIGNALS:
    void readyChanged();

private:
    mutable QMutex lock_;
    std::optional<SettingsDeepLinkTarget> storedPendingTarget_;
    bool storedIsReady_ = false;
    bool isShowPending_ = false;
};

} // namespace larkspire
