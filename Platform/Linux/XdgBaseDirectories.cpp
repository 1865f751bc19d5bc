/*
 * Cleans the process environment in place: a variable that holds one path is dropped whole, while
 * a list variable is filtered entry by entry.
 */
#include "Platform/Linux/XdgBaseDirectories.h"

#include <QDir>
#include <QStringList>

namespace larkspire {

void XdgBaseDirectories::ignoreRelativePaths()
{
    for (const char* name :
        {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        // A variable that is set but empty is not absolute either, so it is unset too.
        if (qEnvironmentVariableIsSet(name) && !QDir::isAbsolutePath(qEnvironmentVariable(name))) {
            qunsetenv(name);
        }
    }
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            continue;
        }
        QStringList kept;
        // "/usr/share:data::/opt" becomes "/usr/share:/opt": the relative entry and the empty part
        // go, the order stays.
        for (const QString& entry : qEnvironmentVariable(name).split(u':', Qt::SkipEmptyParts)) {
            if (QDir::isAbsolutePath(entry)) {
                kept.append(entry);
            }
        }
        if (kept.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, kept.join(u':').toLocal8Bit());
        }
    }
}

} // namespace larkspire
