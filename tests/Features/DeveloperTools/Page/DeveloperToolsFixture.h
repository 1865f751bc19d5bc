#pragma once

// What the developer tools page tests work with (the singleton
// "DeveloperToolsFixture" of "import LarkspireTest"): a fresh page model on a
// clipboard in memory and the event loop's clock.

#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Features/DeveloperTools/DeveloperToolsViewModel.h"
#include "Foundation/EventLoopScheduler.h"

#include <QObject>

#include <memory>
#include <utility>

class DeveloperToolsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::DeveloperToolsViewModel* page READ page NOTIFY reopened)
    Q_PROPERTY(QString clipboardText READ clipboardText)
public:
    DeveloperToolsFixture() { reset(); }

    larkspire::DeveloperToolsViewModel* page() const { return page_.get(); }
    QString clipboardText() const { return clipboard_.contents() ? clipboard_.contents()->text() : QString(); }

    Q_INVOKABLE void reset()
    {
        auto previous
            = std::exchange(page_, std::make_unique<larkspire::DeveloperToolsViewModel>(clipboard_, scheduler_));
        Q_EMIT reopened();
    }

Q_SIGNALS:
    void reopened();

private:
    larkspire::testing::FakePasteboard clipboard_;
    larkspire::EventLoopScheduler scheduler_;
    std::unique_ptr<larkspire::DeveloperToolsViewModel> page_;
};
