/*
 * Builds the Bluetooth service and view model, hands their notice to the other features and ties
 * polling to the notice's setting. The work is registered as named steps that run later, and they
 * depend on each other: the settings step needs the view model, and the wiring needs both the
 * service and the settings.
 */
#include "BluetoothFeatureModule.h"

#include "BluetoothConnectedNotchContent.h"
#include "BluetoothService.h"
#include "BluetoothViewModel.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Settings/ConnectivitySettingsStore.h"

namespace larkspire {

BluetoothFeatureModule::BluetoothFeatureModule(BluetoothPlatformFactory makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

// Defined here because the unique pointers need the complete service and view model types to
// delete them. Members go in reverse order of declaration: the subscription, then the view model,
// then the service it was built on.
BluetoothFeatureModule::~BluetoothFeatureModule() = default;

std::optional<FeatureSettingsPage> BluetoothFeatureModule::settingsPage() const
{
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.bluetooth.title"),
        .page = QUrl(QStringLiteral("qrc:/Larkspire/Features/Bluetooth/Views/BluetoothSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::bluetooth,
        .properties =
            [this] {
                // Evaluated when the properties are asked for, so before the settings step has run
                // the page gets a null object.
                return QVariantMap {{QStringLiteral("settings"),
                    QVariant::fromValue<QObject*>(settingsViewModel_ ? &settingsViewModel_->connectivity() : nullptr)}};
            },
        .place = QString(),
        .windowModels = {{QStringLiteral("applicationSettings"), SettingsWindowModel::notchSettings}},
    };
}

void BluetoothFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("bluetoothViewModel"), [this](FeatureEnvironment& environment) {
        service_ = std::make_unique<BluetoothService>(
            makePlatform_(environment.isRunningUITests), environment.scheduler, !environment.isRunningUITests);
        viewModel_ = std::make_unique<BluetoothViewModel>(*service_);
    });
    construction.add(QStringLiteral("bluetoothSettings"), [this](FeatureEnvironment& environment) {
        settingsViewModel_ = environment.settings;
        // Dereferences the view model, so "bluetoothViewModel" must have run before this step.
        environment.services.bluetoothNotice = BluetoothConnectedNotchContent::notice(*viewModel_, *settingsViewModel_);
    });
}

void BluetoothFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    // The service polls only while the notice is switched on.
    wiring.add(
        NotchFeatureWiring::Phase::settingsObservations, QStringLiteral("bluetooth"), [this](NotchEventCoordinator&) {
            // Keeping the subscription in a member ties it to the module's lifetime. Repeated
            // equal values are dropped, so the service hears only of changes.
            pollingSwitch_
                = settingsViewModel_->connectivity().isBluetoothTemporaryActivityEnabled.subscribe(service_.get(),
                    [service = service_.get()](bool on) { service->setPollingEnabled(on); }, {.dropDuplicates = true});
        });
}

} // namespace larkspire
