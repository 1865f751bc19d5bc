/*
 * Lists no VPN and connects none, yet still completes requests: fetchVPNs, start and stop queue
 * their callback on the context's event loop instead of calling it directly.
 */
#pragma once

#include "Platform/VpnServices.h"

#include <QMetaObject>

namespace larkspire {

class InactiveVpnServices final : public VpnServices {
public:
    void fetchVPNs(QObject* context, std::function<void(QList<VPNConfiguration>)> done) override
    {
        // If context is destroyed before the queued call is delivered, done never runs.
        QMetaObject::invokeMethod(context, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
    }
    std::optional<QDateTime> connectedAt(const QString&) const override { return std::nullopt; }
    void start(const QString&, QObject* context, std::function<void()> done) override
    {
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
    }
    void stop(const QString&, QObject* context, std::function<void()> done) override
    {
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
    }
};

} // namespace larkspire
