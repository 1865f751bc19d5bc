/*
 * Passes on process ids from 1 to 2147483647 only; unchecked, the cast would turn 4294967297 into
 * 1.
 */
#include "Platform/Linux/X11ProcessWindowActivator.h"

#include <limits>

namespace larkspire {

bool X11ProcessWindowActivator::activateWindowOf(qint64 processId)
{
    return processId > 0 && processId <= std::numeric_limits<qint32>::max()
        && windows_.activateWindowOfProcess(quint32(processId));
}

} // namespace larkspire
