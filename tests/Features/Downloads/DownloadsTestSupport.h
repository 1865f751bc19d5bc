/*
 * Puts the real downloads module into a real container while the test keeps hold of its two
 * outside ends, the monitor and the desktop workspace. The module asks factories for both; each
 * factory notes a raw pointer before it gives the object away, so the module owns the fakes and
 * the test borrows them. A list delivered to the monitor goes through the view model to the notch,
 * where the installed activities can be read back.
 */
#pragma once

// A download monitor the test drives, the program's composition root with
// only the downloads over it, and downloads made to order.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/Downloads/DownloadViewModel.h"
#include "Features/Downloads/DownloadsFeatureModule.h"
#include "Foundation/UtcZone.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingOpeners.h"

#include <QFileInfo>

#include <memory>

namespace larkspire::testing {

class FakeDownloadMonitor final : public DownloadMonitoring {
public:
    void setSnapshotHandler(SnapshotHandler handler) override { handler_ = std::move(handler); }
    void startMonitoring() override { ++starts; }
    void stopMonitoring() override { ++stops; }
    // Calls the handler directly, so it has returned by the time deliver() does. Without a handler
    // the list is dropped.
    void deliver(const DownloadList& list) const
    {
        if (handler_) {
            handler_(list);
        }
    }

    int starts = 0;
    int stops = 0;

private:
    SnapshotHandler handler_;
};

// The expected total is twice the bytes given and progress is set on its own, so the two agree
// only at 0.5. The folder name is "Downloads" whatever the path says.
inline DownloadModel download(const QString& path, qint64 bytes, qint64 updatedAtMs, double progress = 0.5)
{
    return DownloadModel {
        .url = QUrl::fromLocalFile(path),
        .displayName = QFileInfo(path).fileName(),
        .directoryName = QStringLiteral("Downloads"),
        .byteCount = bytes,
        .estimatedTotalByteCount = bytes * 2,
        .progress = progress,
        .lastUpdatedAt = QDateTime::fromMSecsSinceEpoch(updatedAtMs, utcZone()),
        .isTemporaryFile = true,
        .bytesPerSecond = 1'500'000,
    };
}

class DownloadsTestContainer {
public:
    DownloadsTestContainer() : container(defaults, true, std::nullopt, modules()) { }

    DownloadsFeatureModule& downloads()
    {
        // Relies on modules() listing this module first; a different type there throws
        // std::bad_cast.
        return dynamic_cast<DownloadsFeatureModule&>(*container.features().modules().front());
    }
    DownloadViewModel& viewModel() { return *downloads().viewModel(); }
    // The ids of the live activities installed now.
    QStringList liveActivityIDs()
    {
        QStringList ids;
        for (const NotchContentPointer& item : container.notchViewModel().engine().activeLiveActivities()) {
            ids.append(item->id());
        }
        return ids;
    }
    // Gives null when no installed activity has this id.
    NotchContentPointer liveActivity(const QString& id)
    {
        for (const NotchContentPointer& item : container.notchViewModel().engine().activeLiveActivities()) {
            if (item->id() == id) {
                return item;
            }
        }
        return nullptr;
    }

    InMemoryUserDefaults defaults;
    // Null until the module calls the matching factory. Both pointers stand before container
    // because its construction takes factories that write to them: declared after it, their null
    // initialisers would run later and could wipe what was noted.
    FakeDownloadMonitor* monitor = nullptr;
    RecordingDesktopWorkspace* workspace = nullptr;
    AppContainer container;

private:
    FeatureModuleList modules()
    {
        FeatureModuleList list;
        // The factories capture this, so the container object has to stay at one address for as
        // long as the module may call them.
        list.push_back(std::make_unique<DownloadsFeatureModule>(
            [this] {
                auto recording = std::make_unique<RecordingDesktopWorkspace>();
                // Noted before the move, which leaves the unique_ptr empty.
                workspace = recording.get();
                DownloadsPlatform platform;
                platform.workspace = std::move(recording);
                return platform;
            },
            [this] {
                auto made = std::make_unique<FakeDownloadMonitor>();
                monitor = made.get();
                return made;
            }));
        return list;
    }
};

} // namespace larkspire::testing
