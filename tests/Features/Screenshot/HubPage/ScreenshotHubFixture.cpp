/*
 * Keeps one set of page objects over in-memory defaults and swaps the whole set on each reset, the
 * first time from the constructor. One signal then makes the bindings read all the new pointers.
 */
#include "ScreenshotHubFixture.h"

#include <QDir>

#include <utility>

using namespace larkspire;

ScreenshotHubFixture::ScreenshotHubFixture()
{
    reset();
}

void ScreenshotHubFixture::reset()
{
    // The old objects outlive the page's switch to the new ones.
    auto previousDefaults = std::exchange(defaults_, std::make_unique<testing::InMemoryUserDefaults>());
    // Each object is built from members already replaced above, so this order matters. The old
    // ones die in reverse order on return, users before the defaults.
    auto previousSettings = std::exchange(settings_, std::make_unique<ScreenRecordingSettingsStore>(*defaults_));
    auto previousFolders
        = std::exchange(screenshotFolders_, std::make_unique<ScreenshotFolders>(*defaults_, systemSettings_));
    auto previousChooser = std::exchange(folders_, std::make_unique<ScreenCaptureFolderChooser>(*settings_, dialog_));
    auto previousModel = std::exchange(pageModel_, std::make_unique<ScreenshotHubPageModel>(*screenshotFolders_));
    dialog_.answer.reset();
    Q_EMIT reopened();
}

QVariant ScreenshotHubFixture::storedValue(const QString& key) const
{
    return defaults_->storedValue(key);
}

void ScreenshotHubFixture::answerFolderDialogWith(const QString& path)
{
    dialog_.answer = path.isEmpty() ? std::nullopt : std::optional(path);
}

QString ScreenshotHubFixture::homePath()
{
    return QDir::homePath();
}
