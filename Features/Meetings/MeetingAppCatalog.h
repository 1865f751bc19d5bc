#pragma once

// The fixed tables of call applications, browsers and processes that never
// count as a call, and the choice of the one app a call belongs to. On this
// system a process is known by its executable's file name; the executables of
// the listed applications map to the tables' identifiers, any other one is its
// own identifier. Pure; any thread.

#include "MeetingApp.h"

#include <QList>

#include <optional>

namespace larkspire {

class MeetingAppCatalog {
public:
    // The identifier the tables know an executable by ("firefox-esr" → "org.mozilla.firefox").
    static QString identifier(const QString& executable);
    // None for a process that must never count as a call.
    static std::optional<MeetingApp> app(const QString& bundleIdentifier, const QString& name = {});
    // The first app of the highest kind; `other` apps only when `includeOtherApps`.
    static std::optional<MeetingApp> primary(const QList<MeetingApp>& apps, bool includeOtherApps);
    // Desktop-file ids under which the app may be installed, likeliest first.
    static QStringList desktopFileIds(const MeetingApp& app);
};

} // namespace larkspire
