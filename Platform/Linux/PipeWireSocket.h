#pragma once

// Where PipeWire's socket may be, looked for as libpipewire looks to connect:
// the remote's name is PIPEWIRE_REMOTE, else "pipewire-0"; an absolute name
// is the socket's path, any other lies in PIPEWIRE_RUNTIME_DIR, else
// XDG_RUNTIME_DIR, else USERPROFILE, and then in the system-wide
// "/run/pipewire". Tells whether a media server can be there at all without
// loading libpipewire.

#include <QProcessEnvironment>
#include <QStringList>

namespace larkspire {

// The paths libpipewire tries, in its order.
QStringList pipeWireSocketPaths(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

} // namespace larkspire
