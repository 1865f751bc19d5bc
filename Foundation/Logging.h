#pragma once

// Logging: one Qt logging category per type, named "<subsystem>.<category>",
// for example "com.larkspire.app.AppContainer".
//
//   // in the .cpp of the type:
//   LARKSPIRE_LOGGER(lcContainer, "com.larkspire.app", "AppContainer")
//   qCWarning(lcContainer) << "could not open" << privateValue(path);
//
// Failures are logged at warning or critical. Values that belong to the user
// (paths, texts, tokens, addresses) go through privateValue(), which keeps them
// out of the log.

#include <QLoggingCategory>
#include <QString>

#define LARKSPIRE_LOGGER(name, subsystem, category) Q_LOGGING_CATEGORY(name, subsystem "." category, QtInfoMsg)
#define LARKSPIRE_DECLARE_LOGGER(name) Q_DECLARE_LOGGING_CATEGORY(name)

namespace larkspire {

// Stands in for a private value in a log line.
template <typename T> inline QLatin1StringView privateValue(const T&)
{
    return QLatin1StringView("<private>");
}

} // namespace larkspire
