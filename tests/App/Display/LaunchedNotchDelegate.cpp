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

bool LaunchedNotchDelegate::launch()
{
    qputenv("XDG_DATA_HOME", folder_.file(QStringLiteral("data")).toLocal8Bit());
    defaults_ = std::make_unique<FileUserDefaults>(folder_.file(QStringLiteral("defaults.json")), QStringList());
    defaults_->setValue(QStringLiteral("settings.general.hasSeenOnboarding"), true);
    delegate_ = std::make_unique<AppDelegate>(*defaults_, false);
    delegate_->applicationDidFinishLaunching();
    return delegate_->window() && TestDisplay::waitUntil([&] { return delegate_->window()->isExposed(); });
}

} // namespace larkspire::testing
