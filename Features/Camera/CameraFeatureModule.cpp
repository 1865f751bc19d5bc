/*
 * Assembles the camera page in steps that build on each other: construction obtains the platform
 * parts and the settings store, and the notch wiring makes the home activity. The page and
 * settings closures read those members when they run, not when they are created. They may
 * therefore be handed out early, but must not run before construction, since viewModel()
 * dereferences the platform parts.
 */
#include "CameraFeatureModule.h"

#include "CameraHomeActivity.h"
#include "CameraViewModel.h"

#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Platform/InactiveCameraCaptures.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

const SettingsViewModel::ResetGroup CameraFeatureModule::resetGroup {QStringLiteral("camera")};

CameraFeatureModule::CameraFeatureModule(CameraPlatformFactory makePlatform) : makePlatform_(std::move(makePlatform))
{
}

// Members are destroyed in reverse order of declaration, so the view model ends before platform_,
// whose parts it refers to.
CameraFeatureModule::~CameraFeatureModule() = default;

QList<FeatureSettingsPage> CameraFeatureModule::settingsSubPages() const
{
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.camera.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/CameraSettingsView.qml")),
        .resetGroup = resetGroup,
        .properties =
            [this] {
                return QVariantMap {
                    {QStringLiteral("homePageSettings"), QVariant::fromValue<QObject*>(homePageSettings_)}};
            },
        .place = QStringLiteral("camera"),
        .windowModels = {},
    }};
}

std::optional<FeatureHomePage> CameraFeatureModule::homePage() const
{
    return FeatureHomePage {
        QStringLiteral("camera"), [this] {
            return NotchViewDescription {
                QmlModuleImports::url(qmlModule(), QStringLiteral("Views/CameraNotchView.qml")), &viewModel(),
                {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(homePageSettings_)},
                    {QStringLiteral("homeActivity"), QVariant::fromValue<QObject*>(homeActivity_.get())}}};
        }};
}

void CameraFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("cameraViewModel"), [this](FeatureEnvironment& environment) {
        platform_ = makePlatform_(environment.isRunningUITests);
        // The factory may leave either part empty; the inactive ones let viewModel() dereference
        // both without a check.
        if (!platform_.captures) {
            platform_.captures = std::make_unique<InactiveCameraCaptures>();
        }
        if (!platform_.access) {
            platform_.access = std::make_unique<InactiveCameraAccess>();
        }
        homePageSettings_ = &environment.settings->homePage();
        environment.settings->setReset(resetGroup, [store = homePageSettings_] {
            // Only these four settings go back to their defaults; the home page store's other
            // settings are left alone.
            for (StoredDefault<bool>* setting :
                {&store->isCameraStarted, &store->isNotchLocked, &store->isCameraMirrored, &store->isCameraLarge}) {
                setting->set(SettingsStoreBase::defaultBool(setting->key()));
            }
        });
    });
}

void CameraFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    wiring.add(
        NotchFeatureWiring::Phase::handlers, QStringLiteral("camera"), [this](NotchEventCoordinator& coordinator) {
            // The coordinator is captured by reference, so it must still exist whenever the page
            // calls present().
            homeActivity_
                = std::make_unique<CameraHomeActivity>([&coordinator] { coordinator.showHomePage(HomePages::camera); });
        });
}

CameraViewModel& CameraFeatureModule::viewModel() const
{
    // Constructing the model starts its thread and, unless access is denied, configures the
    // camera, so this is put off until the model is asked for.
    if (!viewModel_) {
        viewModel_ = std::make_unique<CameraViewModel>(*platform_.captures, *platform_.access);
    }
    return *viewModel_;
}

} // namespace larkspire
