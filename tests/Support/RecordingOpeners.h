#pragma once

// A desktop workspace and an application activator that open nothing and
// record what they were asked to open.

#include "Platform/ApplicationActivator.h"
#include "Platform/DesktopWorkspace.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace larkspire::testing {

class RecordingDesktopWorkspace final : public DesktopWorkspace {
public:
    QList<QUrl> opened;
    QList<QUrl> revealed;
    // What openURL() answers.
    bool accepts = true;

    bool openURL(const QUrl& url) override
    {
        opened.append(url);
        return accepts;
    }
    bool revealFile(const QUrl& fileURL) override
    {
        revealed.append(fileURL);
        return false;
    }
    bool openTerminal() override { return false; }
};

class RecordingApplicationActivator final : public ApplicationActivator {
public:
    QStringList opened;
    // What openOrActivate() answers.
    bool isInstalled = true;

    bool openOrActivate(const QString& desktopFileId) override
    {
        opened.append(desktopFileId);
        return isInstalled;
    }
};

} // namespace larkspire::testing
