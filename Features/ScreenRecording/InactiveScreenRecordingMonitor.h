#pragma once

// Sees no recording: every start reports that none runs.

#include "ScreenRecordingMonitoring.h"

namespace larkspire {

class InactiveScreenRecordingMonitor final : public ScreenRecordingMonitoring {
public:
    QString formattedDuration() const override { return QStringLiteral("00:01"); }
    void startMonitoring() override { report(false); }
    void stopMonitoring() override { }
    bool isAvailable() const override { return false; }
    bool canStopRecording() const override { return false; }
    void stopRecording() override { }
};

} // namespace larkspire
