#include "Platform/Linux/PipeWireSocket.h"

namespace larkspire {

QStringList pipeWireSocketPaths(const QProcessEnvironment& environment)
{
    // libpipewire takes an empty remote name for none, but an empty folder as it stands.
    QString name = environment.value(QStringLiteral("PIPEWIRE_REMOTE"));
    if (name.isEmpty()) {
        name = QStringLiteral("pipewire-0");
    }
    if (name.startsWith(u'/')) {
        return {name};
    }
    QStringList paths;
    for (const QString& folder :
        {QStringLiteral("PIPEWIRE_RUNTIME_DIR"), QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("USERPROFILE")}) {
        if (environment.contains(folder)) {
            paths.append(environment.value(folder) + u'/' + name);
            break;
        }
    }
    paths.append(QStringLiteral("/run/pipewire/") + name);
    return paths;
}

} // namespace larkspire
