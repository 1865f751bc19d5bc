#pragma once

// Brings forward a window of a running process, un-minimising it: the way to
// the front for an application that no identifier opens.

#include <QtGlobal>

namespace larkspire {

class ProcessWindowActivator {
public:
    virtual ~ProcessWindowActivator() = default;
    // True when a window of the process was asked forward; false when it shows none.
    virtual bool activateWindowOf(qint64 processId) = 0;

protected:
    ProcessWindowActivator() = default;
    ProcessWindowActivator(const ProcessWindowActivator&) = default;
    ProcessWindowActivator& operator=(const ProcessWindowActivator&) = default;
};

} // namespace larkspire
