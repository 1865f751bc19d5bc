#pragma once

// The global keyboard shortcuts: the combinations the user recorded for the
// program's seven actions are registered with the desktop while the program
// runs, and the settings window's Keyboard Shortcuts page records them. A
// press opens or closes the notch, starts customising the home pages (while
// they are switched on), opens or closes the clipboard history, shows or hides
// the floating player, or plays, pauses or skips the current track. The
// desktop's services come from the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/GlobalHotKeys.h"
#include "Platform/KeyboardLayout.h"

#include <functional>
#include <memory>

namespace larkspire {

class KeyboardShortcutsController;
class KeyboardShortcutsStore;
class NotchEventCoordinator;
class NotificationCenter;
class NowPlayingFeatureModule;
class UserDefaults;
enum class ShortcutAction;

struct KeyboardShortcutsPlatform {
    std::unique_ptr<GlobalHotKeys> hotKeys;
    std::unique_ptr<KeyboardLayout> layout;
};

class KeyboardShortcutsFeatureModule final : public FeatureModule {
public:
    // Without a factory (and under UI tests) no combination is taken and no
    // key is named by the layout; without the now-playing feature the media
    // and floating-player shortcuts do nothing.
    explicit KeyboardShortcutsFeatureModule(
        std::function<KeyboardShortcutsPlatform()> makePlatform = {}, NowPlayingFeatureModule* nowPlaying = nullptr);
    ~KeyboardShortcutsFeatureModule() override;

    QString name() const override { return QStringLiteral("KeyboardShortcuts"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.KeyboardShortcuts"); }
    std::optional<FeatureSettingsPage> settingsPage() const override;
    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    // What the construction built; null before it ran.
    KeyboardShortcutsStore* store() const { return store_.get(); }
    KeyboardShortcutsController* controller() const { return controller_.get(); }

    void perform(ShortcutAction action);

private:
    std::function<KeyboardShortcutsPlatform()> makePlatform_;
    NowPlayingFeatureModule* nowPlaying_;
    KeyboardShortcutsPlatform platform_;
    std::unique_ptr<KeyboardShortcutsStore> store_;
    std::unique_ptr<KeyboardShortcutsController> controller_;
    UserDefaults* defaults_ = nullptr;
    NotificationCenter* notifications_ = nullptr;
    NotchEventCoordinator* coordinator_ = nullptr;
};

} // namespace larkspire
