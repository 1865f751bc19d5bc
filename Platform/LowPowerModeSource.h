#pragma once

// The system's power-saving switch: whether the machine runs in its
// power-saver mode now. start() reads it and follows it; changed() reports
// every change. Off while nothing answers. Main thread only.

#include <QObject>

namespace larkspire {

class LowPowerModeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual bool isLowPowerMode() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace larkspire
