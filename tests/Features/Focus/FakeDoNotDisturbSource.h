/*
 * Replaces the platform's switch in tests: start() and stop() only record the call, and set()
 * changes the state and signals it.
 */
#pragma once

// A desktop Do Not Disturb switch the test flips.

#include "Platform/DoNotDisturbSource.h"

namespace larkspire::testing {

class FakeDoNotDisturbSource final : public DoNotDisturbSource {
    Q_OBJECT
public:
    void start() override { isStarted = true; }
    void stop() override { isStarted = false; }
    bool isDoNotDisturbOn() const override { return isOn; }
    QString followedSource() const override { return QStringLiteral("the test's switch"); }
    bool canOpenNotificationSettings() const override { return hasSettings; }
    void openNotificationSettings() override { ++settingsOpened; }

    void set(bool on)
    {
        // Stored before the signal, so a directly connected slot already reads the new value.
        isOn = on;
        Q_EMIT changed();
    }

    bool isOn = false;
    bool isStarted = false;
    bool hasSettings = false;
    int settingsOpened = 0;
};

} // namespace larkspire::testing
