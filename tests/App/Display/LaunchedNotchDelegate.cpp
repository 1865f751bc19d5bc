#include "App/Display/LaunchedNotchDelegate.h"

#include "Support/TestDisplay.h"

#include <QWindow>

namespace larkspire::testing {

LaunchedNotchDelegate::~LaunchedNotchDelegate()
{
    if (delegate_) {
        delegate_->applicationWillTerminate();
    }
}

bool LaunchedNotchDelegate::launch(User user)
{
    // Its login item and caches too, which a launch writes like its data.
    for (const auto& [variable, name] :
        {std::pair {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}}) {
        qputenv(variable, folder_.file(QString::fromLatin1(name)).toLocal8Bit());
    }
    defaults_ = std::make_unique<FileUserDefaults>(folder_.file(QStringLiteral("defaults.json")), QStringList());
    if (user == User::returning) {
        defaults_->setValue(QStringLiteral("settings.general.hasSeenOnboarding"), true);
    }
    // Where an earlier test left the pointer, the notch could be hovered or the
    // menu bar count as revealed, which hides a collapsed live activity.
    if (!TestDisplay::run(
            QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("700")})) {
        return false;
    }
    return start();
}

bool LaunchedNotchDelegate::relaunch()
{
    delegate_->applicationWillTerminate();
    delegate_.reset();
    if (!defaults_->flush()) {
        return false;
    }
    defaults_ = std::make_unique<FileUserDefaults>(folder_.file(QStringLiteral("defaults.json")), QStringList());
    return start();
}

bool LaunchedNotchDelegate::start()
{
    delegate_ = std::make_unique<AppDelegate>(*defaults_, false, QStringLiteral(LARKSPIRE_KEYCHAIN_MODULE));
    delegate_->applicationDidFinishLaunching();
    return delegate_->window() && TestDisplay::waitUntil([&] { return delegate_->window()->isExposed(); });
}

} // namespace larkspire::testing
