/*
 * Builds the shelf coordinator and the basket controller from the tray, the Smart feature and the
 * platform's objects, then offers them to the program as monitors and notch wiring. Construction
 * has to come first: the monitor list takes only what construction made, and the wiring connects
 * only a basket that exists. The two halves are built independently, so a missing Smart feature
 * leaves out the coordinator but not the basket. Opening the tray goes through a callback that
 * stays empty until the wiring runs, so earlier requests do nothing.
 */
#include "Features/FileShelf/FileShelfFeatureModule.h"

#include "Core/Data/ClipboardSecretFingerprinter.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/FeatureServices/FeatureMonitorDeclaration.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/FileShelf/Basket/BasketController.h"
#include "Features/FileShelf/Basket/BasketWindow.h"
#include "Features/FileShelf/FileShelfCoordinator.h"
#include "Features/FileShelf/FileShelfLog.h"
#include "Features/FileTray/FileTrayFeatureModule.h"
#include "Features/Smart/CandidateEventBridge.h"
#include "Features/Smart/PimDecisionProvider.h"
#include "Features/Smart/SmartFeatureModule.h"
#include "Foundation/Scheduler.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Platform/InactiveDragPasteboard.h"
#include "Platform/InactiveGlobalPointerEventSource.h"
#include "Platform/InactiveImageTextRecognition.h"
#include "Shared/Motion/QmlMotionPreferences.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlEngine>

namespace larkspire {

// The coordinator runs from launch to termination.
class FileShelfFeatureModule::ShelfMonitor final : public MonitoredFeature {
public:
    explicit ShelfMonitor(FileShelfCoordinator& coordinator) : coordinator_(coordinator) { }
    void startMonitoring() override { coordinator_.start(); }
    void stopMonitoring() override { coordinator_.stop(); }

private:
    // Borrowed from the module, which declares its monitors after what they refer to and so
    // destroys the monitors first.
    FileShelfCoordinator& coordinator_;
};

// The basket watches for shaken drags from launch to termination; its watch
// begins a moment after launch, so the launch and its first frame never wait for it.
class FileShelfFeatureModule::BasketMonitor final : public MonitoredFeature {
public:
    static constexpr double startDelay = 1.0;

    BasketMonitor(BasketController& basket, Scheduler& scheduler) : basket_(basket), scheduler_(scheduler) { }
    void startMonitoring() override
    {
        // A start counts as done both while the delay is pending and once the watch runs, so a
        // repeated call neither restarts the wait nor starts the basket twice.
        if (basket_.monitor().isRunning() || starting_.isPending()) {
            return;
        }
        starting_ = scheduler_.schedule(startDelay, [this] { basket_.start(); });
    }
    void stopMonitoring() override
    {
        // The pending start is cancelled first; otherwise a stop within the first second would be
        // followed by the basket starting after all.
        starting_.cancel();
        basket_.stop();
    }

private:
    BasketController& basket_;
    Scheduler& scheduler_;
    DelayedTask starting_;
};

// Only stores its arguments. Either feature pointer may be null, which the build steps check, and
// the platform factory is not called until construction runs.
FileShelfFeatureModule::FileShelfFeatureModule(
    FileTrayFeatureModule* tray, SmartFeatureModule* smart, std::function<FileShelfPlatform()> makePlatform)
    : tray_(tray), smart_(smart), makePlatform_(std::move(makePlatform))
{
}

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// their complete types to delete them.
FileShelfFeatureModule::~FileShelfFeatureModule() = default;

void FileShelfFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("fileShelfCoordinator"), [this](FeatureEnvironment& environment) {
        if (makePlatform_ && !environment.isRunningUITests) {
            platform_ = makePlatform_();
        }
        if (!platform_.recognition) {
            platform_.recognition = std::make_unique<InactiveImageTextRecognition>();
        }
        if (!platform_.workspace) {
            platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
        }
        buildCoordinator(environment);
        buildBasket(environment);
    });
}

// With any dependency missing, this logs a warning and leaves the coordinator and its monitor
// null; the reset hook and the Smart actions are then not installed either.
void FileShelfFeatureModule::buildCoordinator(FeatureEnvironment& environment)
{
    FileTrayViewModel* tray = tray_ != nullptr ? tray_->viewModel() : nullptr;
    if (tray == nullptr || smart_ == nullptr || smart_->decisionProvider() == nullptr || smart_->settings() == nullptr
        || smart_->candidateBridge() == nullptr) {
        qCWarning(lcFileShelf) << "the file shelf has no tray or no Smart feature to build on";
        return;
    }
    // The coordinator keeps a reference to this fingerprinter, so it is made first; its member is
    // declared earlier too, which makes it outlive the coordinator on destruction.
    fingerprinter_ = std::make_unique<ClipboardSecretFingerprinter>(environment.keychain);
    coordinator_ = std::make_unique<FileShelfCoordinator>(FileShelfCoordinator::Dependencies {
        .tray = *tray,
        .provider = *smart_->decisionProvider(),
        .settings = *smart_->settings(),
        .candidates = *smart_->candidateBridge(),
        .withdrawEvent = [bridge = smart_->candidateBridge()](const QUuid& eventID) { bridge->remove(eventID); },
        .recognition = *platform_.recognition,
        .fingerprinter = *fingerprinter_,
        .scheduler = environment.scheduler,
        .showTray =
            [this] {
                // Read at the moment of the call rather than copied, because the notch wiring
                // fills it in separately from construction.
                if (showTray_) {
                    showTray_();
                }
            },
        .workspace = platform_.workspace.get(),
        .showCopyFailure = platform_.showCopyFailure,
        .inspector = {},
    });
    shelfMonitor_ = std::make_unique<ShelfMonitor>(*coordinator_);
    // The two hooks below hold this plain pointer and do not keep the coordinator alive. Note the
    // argument order: Smart passes the event first, while handleAction takes the action first.
    FileShelfCoordinator* coordinator = coordinator_.get();
    environment.services.localData.resetFileShelf = [coordinator] { coordinator->reset(true); };
    smart_->setFileShelfActions([coordinator](const CandidateEvent& event, const CandidateAction& action) {
        return coordinator->handleAction(action, event);
    });
}

// Needs only the tray and the settings, and returns without a log entry when either is missing,
// leaving basket and monitor null.
void FileShelfFeatureModule::buildBasket(FeatureEnvironment& environment)
{
    FileTrayViewModel* tray = tray_ != nullptr ? tray_->viewModel() : nullptr;
    if (tray == nullptr || environment.settings == nullptr) {
        return;
    }
    motion_ = environment.motion;
    // Pointer and pasteboard are moved out because the shake monitor owns them from here on,
    // unlike the recogniser and workspace, which stay in platform_ and are lent to the
    // coordinator.
    std::unique_ptr<GlobalPointerEventSource> pointer = std::move(platform_.pointer);
    if (!pointer) {
        pointer = std::make_unique<InactiveGlobalPointerEventSource>();
    }
    std::unique_ptr<DragPasteboard> pasteboard = std::move(platform_.pasteboard);
    if (!pasteboard) {
        pasteboard = std::make_unique<InactiveDragPasteboard>();
    }
    auto monitor = std::make_unique<BasketShakeMonitor>(BasketShakeMonitor::Dependencies {
        .pointer = std::move(pointer),
        .pasteboard = std::move(pasteboard),
        .pointerLocation = [] { return QPointF(QCursor::pos()); },
        .isOverOwnWindow = [](QPointF at) { return QGuiApplication::topLevelAt(at.toPoint()) != nullptr; },
        .scheduler = environment.scheduler,
    });
    basket_ = std::make_unique<BasketController>(BasketController::Dependencies {
        .tray = *tray,
        .settings = environment.settings->mediaAndFiles(),
        .canShow = [notch = environment.notchViewModel] { return !notch().isLocked(); },
        .monitor = std::move(monitor),
        .scheduler = environment.scheduler,
        .motion = environment.motion,
        .taskbarExclusion = platform_.taskbarExclusion.get(),
        .buildView
        = [this](BasketWindow& window, BasketController& controller) { buildBasketView(window, controller); },
        .incomingRoot = {},
        .dragOut = {},
        .makeQuickActions
        = [tray = tray_](QuickActionsBarModel::Files files) { return tray->makeQuickActionsBar(std::move(files)); },
    });
    basketMonitor_ = std::make_unique<BasketMonitor>(*basket_, environment.scheduler);
}

// The first view creates the engine and later views share it. Motion preferences and import paths
// are set up before loadView, since the QML being loaded may need both.
void FileShelfFeatureModule::buildBasketView(BasketWindow& window, BasketController& controller)
{
    if (!basketEngine_) {
        basketEngine_ = std::make_unique<QQmlEngine>();
        if (motion_ != nullptr) {
            QmlMotionPreferences::provide(*basketEngine_, *motion_);
        }
        QmlModuleImports::addTo(*basketEngine_);
    }
    window.loadView(*basketEngine_, controller);
}

void FileShelfFeatureModule::declareMonitors(FeatureMonitors& monitors)
{
    // The list receives plain pointers; the module keeps ownership. No switches are named and runs
    // answers true each time, so no setting is consulted here.
    if (shelfMonitor_) {
        monitors.add({.name = QStringLiteral("FileShelf"), .monitor = shelfMonitor_.get(), .switches = {}, .runs = [] {
                          return true;
                      }});
    }
    if (basketMonitor_) {
        monitors.add({.name = QStringLiteral("Basket"), .monitor = basketMonitor_.get(), .switches = {}, .runs = [] {
                          return true;
                      }});
    }
}

void FileShelfFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("fileShelf"), [this](NotchEventCoordinator& coordinator) {
            // Holds the event coordinator by reference, so that object has to outlive any later
            // request to show the tray.
            showTray_ = [&coordinator] { coordinator.perform(NotchEventCoordinator::Request::openFileShelf); };
            NotchViewModel& notch = coordinator.notchViewModel();
            // The basket is also the connection's context object, so Qt drops the connection with
            // it and the captured pointer is not used afterwards.
            if (basket_) {
                // The screen locking hides the basket.
                QObject::connect(
                    &notch, &NotchViewModel::isLockedChanged, basket_.get(), [basket = basket_.get(), &notch] {
                        // The signal reports unlocking as well, which is ignored: a basket hidden
                        // by the lock is not reopened. While locked, canShow refuses new ones.
                        if (notch.isLocked()) {
                            basket->hide();
                        }
                    });
            }
        });
}

} // namespace larkspire
