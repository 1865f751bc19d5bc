#pragma once

// What the file tray's page tests work with (the singleton
// "FileTrayViewsFixture" of "import LarkspireTest"): the media-and-files
// store on user defaults in memory and the application settings as the notch
// settings pages see them; quick action bars over the files of given paths,
// with no mail client or sharing service, copying into an iCloud Drive folder
// of the session's home.

#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Features/QuickActions/FileQuickActionPerformer.h"
#include "Features/QuickActions/QuickActionsBarModel.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveFileSharingServices.h"
#include "Platform/InactiveMailClient.h"
#include "Shared/NotchSettings/NotchSettingsFixture.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariant>

#include <memory>

class FileTrayViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* mediaSettings READ mediaSettings NOTIFY reopened)
    Q_PROPERTY(larkspire::NotchSettingsModel* applicationSettings READ applicationSettings NOTIFY reopened)
public:
    FileTrayViewsFixture();

    QObject* mediaSettings() const { return settings_.get(); }
    larkspire::NotchSettingsModel* applicationSettings() const { return application_.model(); }

    Q_INVOKABLE void reset();
    // What the defaults hold for `key`; invalid when the key is not stored.
    Q_INVOKABLE QVariant storedValue(const QString& key) const;
    Q_INVOKABLE larkspire::QuickActionsBarModel* quickActions(const QStringList& paths);
    // The iCloud Drive folder, made if missing.
    Q_INVOKABLE QString iCloudFolder() const;
    // A small file of that name written in the session's home; its path.
    Q_INVOKABLE QString homeFile(const QString& name) const;

Q_SIGNALS:
    void reopened();

private:
    NotchSettingsFixture application_;
    std::unique_ptr<larkspire::testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<larkspire::MediaAndFilesSettingsStore> settings_;
    larkspire::InactiveMailClient mail_;
    larkspire::InactiveFileSharingServices sharing_;
    larkspire::EventLoopScheduler scheduler_;
    std::unique_ptr<larkspire::FileQuickActionPerformer> performer_;
};
