#pragma once

// What the Smart settings page tests work with (the singleton
// "SmartSettingsFixture" of "import LarkspireTest"): the page's model over the
// Smart and clipboard settings on user defaults in memory and a fake clipboard,
// without a history database.

#include "Features/Clipboard/ClipboardCaptureSettings.h"
#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Features/Smart/SmartSettingsPageModel.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/NotificationCenter.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>

#include <memory>

class SmartSettingsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::SmartSettingsPageModel* model READ model NOTIFY reopened)
public:
    SmartSettingsFixture();

    larkspire::SmartSettingsPageModel* model() const { return model_.get(); }

    Q_INVOKABLE void reset();
    Q_INVOKABLE bool smartModeStored() const;

Q_SIGNALS:
    void reopened();

private:
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::SmartSettingsStore> settings_;
    std::unique_ptr<larkspire::ClipboardCaptureSettings> clipboard_;
    larkspire::testing::FakePasteboard pasteboard_;
    larkspire::NotificationCenter notifications_;
    std::unique_ptr<larkspire::SmartSettingsPageModel> model_;
};
