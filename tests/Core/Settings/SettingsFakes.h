/*
 * Provides in-memory login items and a display catalogue that tests steer through public fields
 * and inspect through recorded calls. FakeServices bundles them with a notification centre and
 * hands them to a store. Tests go on changing the fields after the store is built, so the bundle
 * has to outlive the store.
 */
#pragma once

// Stand-ins for the services of the application settings store.

#include "Core/Settings/NotchDisplayCatalog.h"
#include "Core/Settings/SettingsServices.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/LoginItemService.h"

#include <QStringList>

namespace larkspire::testing {

class FakeLoginItems final : public LoginItemService {
public:
    QString registerLoginItem() override
    {
        // Recorded before the failure check, so failed attempts are listed too.
        calls.append(QStringLiteral("register"));
        if (failure.isEmpty()) {
            registered = true;
        }
        return failure;
    }
    QString unregisterLoginItem() override
    {
        calls.append(QStringLiteral("unregister"));
        // A failed call leaves the registration as it was, as a refused request would.
        if (failure.isEmpty()) {
            registered = false;
        }
        return failure;
    }
    Status status() const override
    {
        // An override wins over the flag, which lets a test report a state that the two calls
        // cannot produce.
        return statusOverride.value_or(registered ? Status::enabled : Status::notRegistered);
    }

    QStringList calls;
    QString failure; // returned by both calls when not empty
    bool registered = false;
    std::optional<Status> statusOverride;
};

class FakeDisplayCatalog final : public NotchDisplayCatalog {
public:
    std::optional<quint32> primaryDisplayID() const override { return 1; }
    QList<NotchDisplayOption> availableNotchDisplays(std::optional<quint32>) const override { return displays; }
    // The first display of `displays` that `preferred` names for the location asked.
    std::optional<NotchDisplayOption> preferredNotchDisplay(
        const NotchScreenSelectionPreferences& preferences) const override
    {
        // Kept even when no display matches. The list is mutable because the query is const.
        askedFor.append(preferences);
        for (const NotchDisplayOption& option : displays) {
            // Any other location, "specific" included, matches nothing. With several matches the
            // order of the list decides.
            if ((preferences.displayLocation == NotchDisplayLocation::builtIn && option.isBuiltIn)
                || (preferences.displayLocation == NotchDisplayLocation::main && option.isMain)) {
                return option;
            }
        }
        return std::nullopt;
    }

    QList<NotchDisplayOption> displays;
    mutable QList<NotchScreenSelectionPreferences> askedFor;
};

struct FakeServices {
    FakeLoginItems loginItems;
    FakeDisplayCatalog displays;
    NotificationCenter notifications;
    SettingsServices services() { return {loginItems, displays, notifications}; }
};

inline NotchDisplayOption display(const char* uuid, const char* name, bool builtIn, bool main)
{
    // Fields not set here, such as isAvailable, keep the option's own defaults.
    NotchDisplayOption option;
    option.displayUUID = QString::fromLatin1(uuid);
    option.name = QString::fromLatin1(name);
    option.isBuiltIn = builtIn;
    option.isMain = main;
    return option;
}

} // namespace larkspire::testing
