#pragma once

// The clipboard settings that capture needs: the applications the user
// excluded, whether history is kept, and how many unpinned entries it keeps.

#include "Core/Settings/StoredDefault.h"

#include <QStringList>

namespace larkspire {

class ClipboardCaptureSettings : public SettingsStoreBase {
    Q_OBJECT
public:
    static constexpr qint64 minimumRetention = 1;
    static constexpr qint64 maximumRetention = 500;

    explicit ClipboardCaptureSettings(UserDefaults& defaults);

    static QVariantMap defaultValues();
    // This program, password managers and terminals, by desktop-file id; the
    // user may remove any of them (the built-in exclusions still hold).
    static QStringList defaultExcludedApps();

    StoredDefault<QStringList> excludedClipboardAppBundleIDs {
        *this, QStringLiteral("settings.smart.clipboard.excludedApps"), defaultExcludedApps()};
    StoredDefault<bool> isClipboardHistoryEnabled {
        *this, QStringLiteral("settings.smart.clipboard.history.enabled"), true};
    StoredDefault<qint64> clipboardRetentionLimit {*this, QStringLiteral("settings.smart.clipboard.retention"), 50,
        [](const qint64& limit) { return std::clamp(limit, minimumRetention, maximumRetention); }};
};

} // namespace larkspire
