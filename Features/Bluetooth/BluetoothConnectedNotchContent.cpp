/*
 * Works out the size, corner radii, outline colour and QML view of the Bluetooth connection
 * notice. Two settings drive the geometry: the appearance style, detailed or not, and the battery
 * indicator style, circle or not. The notice pairs the view model's event with a factory that
 * builds the content, so each call of the factory gives a fresh object over the same view model
 * and settings.
 */
#include "BluetoothConnectedNotchContent.h"

#include "BluetoothViewModel.h"

#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

QColor BluetoothConnectedNotchContent::batteryColor(int level)
{
    if (level <= 19) {
        return QColor::fromRgb(0xFFFF3B30);
    }
    return level <= 49 ? QColor::fromRgb(0xFFFFCC00) : QColor::fromRgb(0xFF34C759);
}

BluetoothConnectionNotice BluetoothConnectedNotchContent::notice(
    BluetoothViewModel& viewModel, SettingsViewModel& settingsViewModel)
{
    // The event pointer and the lambda both refer to the arguments, so the two view models must
    // outlive the notice.
    return BluetoothConnectionNotice {
        .event = &viewModel.event,
        .makeContent =
            [&viewModel, &settingsViewModel] {
                return std::make_shared<BluetoothConnectedNotchContent>(
                    viewModel, settingsViewModel.connectivity(), settingsViewModel.application());
            },
    };
}

BluetoothConnectedNotchContent::BluetoothConnectedNotchContent(BluetoothViewModel& viewModel,
    ConnectivitySettingsStore& settings, const ApplicationSettingsStore& applicationSettings)
    : viewModel_(viewModel), settings_(settings), applicationSettings_(applicationSettings)
{
}

bool BluetoothConnectedNotchContent::isDetailed() const
{
    return settings_.bluetoothAppearanceStyle.value() == BluetoothAppearanceStyle::detailed;
}

bool BluetoothConnectedNotchContent::isCircle() const
{
    return settings_.bluetoothBatteryIndicatorStyle.value() == BluetoothBatteryIndicatorStyle::circle;
}

QColor BluetoothConnectedNotchContent::strokeColor() const
{
    const std::optional<int> level = viewModel_.batteryLevel.value();
    // The battery tint needs its own switch on, the default activity stroke off and a known level;
    // otherwise the base class picks the colour. A level of 30 gives yellow at 30 percent opacity.
    if (settings_.isBluetoothBatteryStrokeEnabled.value()
        && !applicationSettings_.isDefaultActivityStrokeEnabled.value() && level) {
        QColor color = batteryColor(*level);
        color.setAlphaF(0.3f);
        return color;
    }
    return NotchContentProtocol::strokeColor();
}

QSizeF BluetoothConnectedNotchContent::size(double baseWidth, double baseHeight) const
{
    if (isDetailed()) {
        // The detailed layout has a fixed height and ignores `baseHeight`: a base of 200 by 32
        // becomes 345 by 95.
        return {baseWidth + 145, 95};
    }
    return {baseWidth + (isCircle() ? 50 : 90), baseHeight};
}

NotchCornerRadii BluetoothConnectedNotchContent::cornerRadius(double baseRadius) const
{
    return isDetailed() ? NotchCornerRadii {20, 38} : NotchContentProtocol::cornerRadius(baseRadius);
}

QSizeF BluetoothConnectedNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    if (isDetailed()) {
        // Here the circle indicator widens the detailed layout, while in the compact one below it
        // narrows it, 40 against 90.
        return {baseWidth + (isCircle() ? 190 : 145), 75};
    }
    return {baseWidth + (isCircle() ? 40 : 90), baseHeight};
}

NotchViewDescription BluetoothConnectedNotchContent::makeView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Bluetooth/Views/BluetoothConnectedNotchView.qml")),
        &viewModel_, {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings_)}}};
}

} // namespace larkspire
