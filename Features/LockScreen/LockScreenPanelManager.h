#pragma once

// Decides when the media panel covers the lock screen: while locked or
// preparing to lock, with the media-panel switch on and a track known. The
// last track seen stays on the panel when the player drops it during a lock,
// and is forgotten once the lock ends. Unlike the notch overlay the panel goes
// at the unlock: its animator reports it gone at once and the window is
// released 0.22 s later, unless it is wanted again by then. The host carries
// the decisions out; on this desktop it makes no window. Main thread only.

#include "Foundation/Published.h"
#include "Foundation/Subscription.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

class LockScreenManager;
class LockScreenWindowHost;
class Scheduler;
class UserDefaults;

// The track the panel shows.
struct LockScreenPanelSnapshot {
    QString title;
    QString artist;
    QString album;
    double duration = 0;
    double elapsedTime = 0;
    bool isPlaying = false;
    bool operator==(const LockScreenPanelSnapshot&) const = default;
};

// Whether the panel is presented, which its view follows for its appearance and disappearance.
class LockScreenPanelAnimator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the panel manager hands its one animator to the panel view")
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)
public:
    using QObject::QObject;
    bool isPresented() const { return isPresented_.value(); }
    Published<bool> isPresented_ {false, [this] { Q_EMIT isPresentedChanged(); }};

Q_SIGNALS:
    void isPresentedChanged();
};

class LockScreenPanelManager final : public QObject {
    Q_OBJECT
public:
    static constexpr double hideCheckDelay = 0.22;

    LockScreenPanelManager(LockScreenManager& lock, UserDefaults& defaults, Scheduler& scheduler,
        LockScreenWindowHost& host, QObject* parent = nullptr);

    LockScreenPanelAnimator& animator() { return animator_; }
    // What the player reports now; none while nothing plays.
    void updateNowPlaying(std::optional<LockScreenPanelSnapshot> snapshot, QImage artwork = {});
    // The track and artwork the panel shows now: the live ones, else the cached ones during a lock.
    std::optional<LockScreenPanelSnapshot> presentedSnapshot() const;
    QImage presentedArtwork() const;
    bool isPanelWanted() const;
    void invalidate();

private:
    bool isShowingLockPresentation() const;
    bool isSwitchOn() const;
    void syncPresentation();
    void show();
    void hide();
    void release();

    LockScreenManager& lock_;
    UserDefaults& defaults_;
    Scheduler& scheduler_;
    LockScreenWindowHost& host_;
    LockScreenPanelAnimator animator_;
    SubscriptionBag subscriptions_;
    std::optional<LockScreenPanelSnapshot> liveSnapshot_;
    QImage liveArtwork_;
    std::optional<LockScreenPanelSnapshot> cachedSnapshot_;
    QImage cachedArtwork_;
    bool isInvalidated_ = false;
};

} // namespace larkspire
