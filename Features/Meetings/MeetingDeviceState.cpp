/*
 * Answers questions about one reading by walking its recorders. An app is matched by identifier,
 * name and kind together, so callers should pass one taken from the same reading.
 */
#include "MeetingDeviceState.h"

#include <algorithm>

namespace larkspire {

QList<MeetingApp> MeetingDeviceState::microphoneApps() const
{
    QList<MeetingApp> apps;
    apps.reserve(recorders.size());
    for (const MeetingRecorder& recorder : recorders) {
        apps.append(recorder.app);
    }
    return apps;
}

QList<quint32> MeetingDeviceState::microphones(const MeetingApp& app) const
{
    QList<quint32> found;
    for (const MeetingRecorder& recorder : recorders) {
        if (recorder.app == app) {
            found.append(recorder.microphones);
        }
    }
    // Sorting comes first because std::unique removes only neighbouring duplicates: 7, 3, 3
    // becomes 3, 7.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // An app that is not among the recorders also gets every running microphone, in the order of
    // the reading.
    return found.isEmpty() ? runningMicrophones : found;
}

QList<qint64> MeetingDeviceState::processIds(const MeetingApp& app) const
{
    QList<qint64> found;
    for (const MeetingRecorder& recorder : recorders) {
        if (recorder.app == app) {
            found.append(recorder.processIds);
        }
    }
    return found;
}

} // namespace larkspire
