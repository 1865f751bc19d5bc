#pragma once

// One reading of the microphones and cameras: which apps record from which
// microphones (with their processes, to bring a call's window forward), which
// microphones run, which of those are muted and which can be muted, and
// whether a camera is in use.

#include "MeetingApp.h"

#include <QList>
#include <QSet>

namespace larkspire {

struct MeetingRecorder {
    MeetingApp app;
    // Unique, ascending; may be empty.
    QList<quint32> microphones;
    // The app's recording processes, in the order they were found.
    QList<qint64> processIds;

    bool operator==(const MeetingRecorder&) const = default;
};

struct MeetingDeviceState {
    // One per app, in the order of each app's first stream.
    QList<MeetingRecorder> recorders;
    QList<quint32> runningMicrophones;
    QSet<quint32> mutedMicrophones;
    QSet<quint32> mutableMicrophones;
    bool isCameraOn = false;

    bool operator==(const MeetingDeviceState&) const = default;

    QList<MeetingApp> microphoneApps() const;
    // The app's own microphones, or every running one when its streams name none.
    QList<quint32> microphones(const MeetingApp& app) const;
    // The processes recording for the app.
    QList<qint64> processIds(const MeetingApp& app) const;
};

} // namespace larkspire
