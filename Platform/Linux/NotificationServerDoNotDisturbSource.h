#pragma once

// The Do Not Disturb switch of whichever notification server owns
// org.freedesktop.Notifications on the session bus, chosen again whenever the
// owner changes. One source at a time, so a stale setting of another desktop
// never overrides the real server:
//
// - dunst: its `paused` property (org.dunstproject.cmd0);
// - a server whose capabilities list "inhibitions" (KDE Plasma): its
//   `Inhibited` property;
// - otherwise GNOME's `show-banners` (off means Do Not Disturb), where the
//   schema is installed.
//
// Only signals sent by the current owner count. While a new owner is asked,
// Do Not Disturb stays as the last owner had it, so a server that restarts
// does not turn it off on its way. Without an owner nothing is followed and
// Do Not Disturb is off: at once when there never was one, after
// ownerlessGrace when the owner left (a restarting server leaves the name for
// a moment). Main thread only.

#include "Foundation/Scheduler.h"
#include "Platform/DoNotDisturbSource.h"
#include "Platform/Linux/SignalOrderedReadings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <memory>

namespace larkspire {

class GSettingsKey;

class NotificationServerDoNotDisturbSource final : public DoNotDisturbSource {
    Q_OBJECT
public:
    static constexpr double ownerlessGraceSeconds = 3;

    // `scheduler` times the grace.
    NotificationServerDoNotDisturbSource(QDBusConnection sessionBus, Scheduler& scheduler, QObject* parent = nullptr);
    ~NotificationServerDoNotDisturbSource() override;

    void start() override;
    void stop() override;
    bool isDoNotDisturbOn() const override { return isOn_; }
    QString followedSource() const override;
    bool canOpenNotificationSettings() const override;
    void openNotificationSettings() override;

private Q_SLOTS:
    void handlePropertiesChanged(const QDBusMessage& message);

private:
    enum class Kind { none, dunst, inhibitions, gnome };

    void chooseSource(const QString& owner);
    void probeDunst();
    void probeInhibitions();
    // Stops following the current owner's source, reporting nothing.
    void unfollow();
    void follow(Kind kind);
    // The first reading of a newly followed source reports off when it fails.
    void readProperty(bool isFirstReading);
    void connectPropertiesChanged(bool connect);
    void report(bool isOn);
    QString propertyInterface() const;
    QString propertyName() const;

    QDBusConnection bus_;
    Scheduler& scheduler_;
    QDBusServiceWatcher ownerWatcher_;
    DelayedTask ownerlessGrace_;
    QString owner_;
    Kind kind_ = Kind::none;
    bool isOn_ = false;
    bool isStarted_ = false;
    bool isSubscribed_ = false;
    // Answers to calls made for an earlier owner or run are dropped.
    quint64 generation_ = 0;
    SignalOrderedReadings readings_;
    std::unique_ptr<GSettingsKey> showBanners_;
};

} // namespace larkspire
