#pragma once

// A Do Not Disturb switch that is never on and follows nothing.

#include "Platform/DoNotDisturbSource.h"

namespace larkspire {

class InactiveDoNotDisturbSource final : public DoNotDisturbSource {
    Q_OBJECT
public:
    using DoNotDisturbSource::DoNotDisturbSource;

    void start() override { }
    void stop() override { }
    bool isDoNotDisturbOn() const override { return false; }
    QString followedSource() const override { return {}; }
    bool canOpenNotificationSettings() const override { return false; }
    void openNotificationSettings() override { }
};

} // namespace larkspire
