#pragma once

// The Smart switches: Smart Mode itself, which features may use it
// (clipboard, files, inbox), whether Smart priorities may rank suggestions,
// and the app server's API host that the Smart client talks to. The three
// clipboard-history options belong to the clipboard feature's capture
// settings, which own the same keys. Main thread only.

#include "Core/Settings/SettingProperties.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class SmartSettingsStore : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one Smart settings store is handed to the settings page")
public:
    explicit SmartSettingsStore(UserDefaults& defaults);

    static QVariantMap defaultValues();

    LARKSPIRE_STORED_SETTING(bool, isSmartModeEnabled, QStringLiteral("settings.smart.mode.enabled"), false)
    LARKSPIRE_STORED_SETTING(bool, isSmartClipboardEnabled, QStringLiteral("settings.smart.clipboard.enabled"), true)
    LARKSPIRE_STORED_SETTING(bool, isSmartFilesEnabled, QStringLiteral("settings.smart.files.enabled"), true)
    LARKSPIRE_STORED_SETTING(bool, isSmartInboxEnabled, QStringLiteral("settings.smart.inbox.enabled"), false)
    LARKSPIRE_STORED_SETTING(bool, isSmartPriorityEnabled, QStringLiteral("settings.smart.priority.enabled"), true)
    // Empty: no server is set, and no text is judged remotely.
    LARKSPIRE_STORED_SETTING(QString, smartAPIHost, QStringLiteral("settings.smart.apiHost"), QString())

    // Writes every default back, each through its own write, so each publishes.
    void reset();
};

} // namespace larkspire
