#pragma once

// In-process notifications by name, for the few places where a sender and its
// receivers do not know each other ("Larkspire.notchContentPrioritiesDidChange",
// "LarkspireOpenHome", "SelectSettingsSection", ...). Nothing leaves the process.
//
//   Subscription token = NotificationCenter::defaultCenter().observe(
//       QStringLiteral("LarkspireOpenHome"), this, [this](const Notification& n) { openHome(); });
//   NotificationCenter::defaultCenter().post(QStringLiteral("LarkspireOpenHome"));
//
// Observers run synchronously inside post(), in the order they subscribed, on
// the posting thread (the main thread). An observation ends with its token or
// its owner. Receivers that must act later hop with Scheduler::post().

#include "Foundation/Published.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace larkspire {

struct Notification {
    QString name;
    QPointer<QObject> sender;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    // The process-wide centre.
    static NotificationCenter& defaultCenter();

    void post(const QString& name, QObject* sender = nullptr, const QVariantMap& userInfo = {});
    [[nodiscard]] Subscription observe(const QString& name, const QObject* owner, Handler handler);

private:
    struct Entry {
        QString name;
        std::shared_ptr<bool> active;
        QPointer<const QObject> owner;
        bool hasOwner = false;
        Handler handler;
        bool isLive() const { return *active && (!hasOwner || owner); }
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace larkspire
