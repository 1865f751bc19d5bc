#pragma once

// The file shelf and the drop basket as the program assembles them: the shelf
// coordinator, which describes the tray's files, reads the text of its images
// and turns it into Smart suggestions or local secret alerts (started after
// launch and reset with the local data); and the basket controller with its
// shake monitor and window, started after launch. Both build on the one file
// tray and on the Smart feature's provider, switches and candidate bridge.
// The platform's recogniser, file manager, pointer and drag pasteboard come
// from the factory the program passes in.

#include "Core/FeatureServices/FeatureModule.h"
#include "Core/FeatureServices/MonitoredFeature.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/DragPasteboard.h"
#include "Platform/GlobalPointerEventSource.h"
#include "Platform/ImageTextRecognition.h"
#include "Platform/TaskbarExclusion.h"

#include <functional>
#include <memory>

class QQmlEngine;

namespace larkspire {

class BasketController;
class BasketWindow;
class ClipboardSecretFingerprinter;
class FileShelfCoordinator;
class FileTrayFeatureModule;
struct FeatureEnvironment;
class MotionPreferences;
class SmartFeatureModule;

struct FileShelfPlatform {
    std::unique_ptr<ImageTextRecognition> recognition;
    std::unique_ptr<DesktopWorkspace> workspace;
    // The basket's shake watch; absent: the basket never opens.
    std::unique_ptr<GlobalPointerEventSource> pointer;
    std::unique_ptr<DragPasteboard> pasteboard;
    // Tells the person why a copy could not be kept.
    std::function<void(const QString&)> showCopyFailure;
    // Keeps the basket out of the taskbar and pager; absent: nothing is done.
    std::unique_ptr<TaskbarExclusion> taskbarExclusion;
};

class FileShelfFeatureModule final : public FeatureModule {
public:
    // Without a platform (and under UI tests) nothing is recognised and nothing opens on the desktop.
    FileShelfFeatureModule(
        FileTrayFeatureModule* tray, SmartFeatureModule* smart, std::function<FileShelfPlatform()> makePlatform = {});
    ~FileShelfFeatureModule() override;

    QString name() const override { return QStringLiteral("FileShelf"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.FileShelf"); }
    void declareConstruction(FeatureConstruction& construction) override;
    void declareMonitors(FeatureMonitors& monitors) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    FileShelfCoordinator* coordinator() const { return coordinator_.get(); }
    BasketController* basket() const { return basket_.get(); }

private:
    class ShelfMonitor;
    class BasketMonitor;

    void buildCoordinator(FeatureEnvironment& environment);
    void buildBasket(FeatureEnvironment& environment);
    void buildBasketView(BasketWindow& window, BasketController& controller);

    FileTrayFeatureModule* tray_;
    SmartFeatureModule* smart_;
    std::function<FileShelfPlatform()> makePlatform_;
    FileShelfPlatform platform_;
    MotionPreferences* motion_ = nullptr;
    std::unique_ptr<ClipboardSecretFingerprinter> fingerprinter_;
    std::unique_ptr<FileShelfCoordinator> coordinator_;
    std::unique_ptr<ShelfMonitor> shelfMonitor_;
    // The basket's view goes before the engine that made it.
    std::unique_ptr<QQmlEngine> basketEngine_;
    std::unique_ptr<BasketController> basket_;
    std::unique_ptr<BasketMonitor> basketMonitor_;
    std::function<void()> showTray_;
};

} // namespace larkspire
