#pragma once

// The application delegate: creating it creates the composition root; when
// launching has finished it opens the local database, subscribes to the
// settings that move or hide the notch window, creates the notch window,
// starts the pointer monitors and outside-click dismissal, observes screen,
// workspace and active-window changes and runs the first-launch onboarding
// check. At termination it stops every monitor it started. Under tests it
// skips everything that touches windows or the desktop.

#include "App/AppContainer.h"
#include "App/MenuBarMenu.h"
#include "App/SettingsWindowController.h"
#include "Core/Foundation/Published.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace larkspire {

class UserDefaults;

class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate(UserDefaults& defaults, std::optional<bool> isRunningUITests = std::nullopt,
                QObject* parent = nullptr);
    ~AppDelegate() override;

    // The one delegate of the running program.
    static AppDelegate* current();

    bool isRunningUITests() const { return isRunningUITests_; }
    AppContainer& container() { return *container_; }
    SettingsWindowController& settingsWindowController() { return *settingsWindowController_; }

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    // A second start of the program: opens the settings window.
    bool applicationShouldHandleReopen();

    // What the tray menu does.
    MenuBarMenu::Commands menuBarCommands();

private:
    void observeScreenChanges();
    void observeWorkspaceContextChanges();
    void handleWorkspaceContextChange();
    void updateWindowFrame();

    bool isRunningUITests_;
    std::unique_ptr<AppContainer> container_;
    std::unique_ptr<SettingsWindowController> settingsWindowController_;
    SubscriptionBag cancellables_;
    bool hasFinishedLaunching_ = false;
};

} // namespace larkspire
