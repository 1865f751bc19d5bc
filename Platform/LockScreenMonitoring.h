#pragma once

// Tells whether the desktop's screen is locked. The service reports the state it
// finds when monitoring starts (when that is locked) and then every change it
// sees; a report may repeat the state already reported, and the listener acts
// only on changes. It also tells when our login session resigns or becomes
// the active one of its seat (another user switched to, or back to us).

#include <QObject>

namespace larkspire {

class LockScreenMonitoring : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void startMonitoring() = 0;
    // Stops reporting; a later start reads the state afresh.
    virtual void stopMonitoring() = 0;

Q_SIGNALS:
    // True: the screen locked; false: it unlocked.
    void lockStateChanged(bool isLocked);
    // True: our session became active again; false: it resigned active.
    void sessionActiveChanged(bool isActive);
};

} // namespace larkspire
