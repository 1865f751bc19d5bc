#pragma once

// The global shortcuts: each action's combination, stored in the storage form
// of HotKey under its key (the empty string once cleared; a missing, empty or
// malformed text is no shortcut, and is left as it is until the action is set
// again). No shortcut key is in the defaults table. Besides the combinations
// it publishes the actions whose combination the desktop refused at the last
// registration, and whether the settings page is recording one (then no
// shortcut is active). Neither of those is stored. Main thread only.

#include "ShortcutAction.h"
#include "ShortcutValidator.h"

#include "Core/Settings/SettingsStoreBase.h"
#include "Foundation/Published.h"
#include "Platform/HotKey.h"

#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class KeyboardLayout;

class KeyboardShortcutsStore final : public SettingsStoreBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one shortcuts store is handed to the settings page")
public:
    // `layout` names the keys, for the reserved letters and the display form.
    KeyboardShortcutsStore(UserDefaults& defaults, const KeyboardLayout& layout);

    static QHash<ShortcutAction, HotKey> load(const UserDefaults& defaults);

    std::optional<HotKey> shortcut(ShortcutAction action) const;
    // Sets or clears the action's combination; one change of `shortcuts`.
    void set(const std::optional<HotKey>& hotKey, ShortcutAction action);
    std::optional<ShortcutConflict> conflict(const HotKey& hotKey, ShortcutAction assigningTo) const;
    // Clears every action's combination, one change each.
    void reset();

    const KeyboardLayout& layout() const { return layout_; }

    Published<QHash<ShortcutAction, HotKey>> shortcuts;
    Published<QSet<ShortcutAction>> unavailable {{}, [this] { Q_EMIT changed(); }};
    Published<bool> isRecording {false, [this] { Q_EMIT changed(); }};

    // For the settings page, by the action's raw value.
    Q_INVOKABLE QStringList actions(const QString& group) const;
    // The display form of the action's combination; empty without one.
    Q_INVOKABLE QString displayText(const QString& action) const;
    Q_INVOKABLE bool isUnavailable(const QString& action) const;

Q_SIGNALS:
    // Any of the three published values changed.
    void changed();

private:
    const KeyboardLayout& layout_;
};

} // namespace larkspire
