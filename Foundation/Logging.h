#pragma once

// Logging: Qt logging categories named by area, "larkspire.<layer>.<area>":
// larkspire.app.shell, larkspire.core.engine, larkspire.platform.x11,
// larkspire.shared.motion, larkspire.feature.nowplaying. Every file of an area
// logs under the area's name through a category object of its own:
//
//   // in the .cpp:
//   LARKSPIRE_LOGGER(lcX11Connection, "larkspire.platform.x11")
//   qCWarning(lcX11Connection) << "could not open" << privateValue(path);
//
// Warnings and critical messages show by default; info and debug messages
// only where the logging rules enable them, for example
// QT_LOGGING_RULES="larkspire.platform.*.info=true".
//
// Failures are logged at warning or critical. Values that belong to the user
// (paths, texts, tokens, addresses) go through privateValue(), which keeps them
// out of the log.

#include <QLoggingCategory>
#include <QString>

#define LARKSPIRE_LOGGER(name, area) Q_LOGGING_CATEGORY(name, area, QtWarningMsg)
#define LARKSPIRE_DECLARE_LOGGER(name) Q_DECLARE_LOGGING_CATEGORY(name)

namespace larkspire {

// Stands in for a private value in a log line.
template <typename T> inline QLatin1StringView privateValue(const T&)
{
    return QLatin1StringView("<private>");
}

} // namespace larkspire
