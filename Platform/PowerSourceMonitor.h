#pragma once

// The machine's power sources as the system reports them: start() reads them
// once and then reports a reading after every change the system announces.
// A system without a readable source reports nothing. Main thread only.

#include "Platform/PowerSourceReading.h"

#include <QObject>

namespace larkspire {

class PowerSourceMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;

Q_SIGNALS:
    void readingReported(const larkspire::PowerSourceReading& reading);
};

} // namespace larkspire
