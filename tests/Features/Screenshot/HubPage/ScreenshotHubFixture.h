#pragma once

// What the Screenshot Hub page tests work with (the singleton
// "ScreenshotHubFixture" of "import LarkspireTest"): the screen capture store
// on user defaults in memory, the page's folders over no screenshot tool, and
// a folder dialog that answers with the folder the test gives it.

#include "Features/ScreenRecording/ScreenCaptureFolderChooser.h"
#include "Features/ScreenRecording/ScreenRecordingSettingsStore.h"
#include "Features/Screenshot/ScreenshotFolders.h"
#include "Features/Screenshot/ScreenshotHubPageModel.h"
#include "Platform/FolderChooser.h"
#include "Platform/InactiveScreenCaptureSystemSettings.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

class ScreenshotHubFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* settings READ settings NOTIFY reopened)
    Q_PROPERTY(larkspire::ScreenCaptureFolderChooser* folders READ folders NOTIFY reopened)
    Q_PROPERTY(larkspire::ScreenshotHubPageModel* pageModel READ pageModel NOTIFY reopened)
public:
    ScreenshotHubFixture();

    QObject* settings() const { return settings_.get(); }
    larkspire::ScreenCaptureFolderChooser* folders() const { return folders_.get(); }
    larkspire::ScreenshotHubPageModel* pageModel() const { return pageModel_.get(); }

    // Fresh settings.
    Q_INVOKABLE void reset();
    // What the defaults hold for `key`; invalid when the key is not stored.
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    // The folder the next dialog answers with; an empty path cancels it.
    Q_INVOKABLE void answerFolderDialogWith(const QString& path);
    // The home folder's path.
    Q_INVOKABLE static QString homePath();

Q_SIGNALS:
    void reopened();

private:
    class AnsweringFolderChooser final : public larkspire::FolderChooser {
    public:
        void begin(const Request&, Completion completion) override { completion(answer); }
        std::optional<QString> answer;
    };

    AnsweringFolderChooser dialog_;
    larkspire::InactiveScreenCaptureSystemSettings systemSettings_;
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::ScreenRecordingSettingsStore> settings_;
    std::unique_ptr<larkspire::ScreenshotFolders> screenshotFolders_;
    std::unique_ptr<larkspire::ScreenCaptureFolderChooser> folders_;
    std::unique_ptr<larkspire::ScreenshotHubPageModel> pageModel_;
};
