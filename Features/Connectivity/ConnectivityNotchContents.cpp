/*
 * Builds what the notch needs to draw its connectivity items: a QML file, the object that file is
 * bound to and a map of extra properties. The hotspot and VPN items work out their geometry from
 * the settings at each call, so a changed setting shows in the next answer without the item being
 * rebuilt. View models and settings are held by reference and must outlive the items. Only the
 * no-internet item holds the object behind its view itself.
 */
#include "ConnectivityNotchContents.h"

#include "VpnViewModel.h"
#include "WifiViewModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/ConnectivitySettingsStore.h"

namespace larkspire {

namespace {

QUrl connectivityView(const char* fileName)
{
    return QUrl(QStringLiteral("qrc:/Larkspire/Features/Connectivity/Views/") + QLatin1StringView(fileName));
}

} // namespace

NotchViewDescription WifiConnectedNotchContent::makeView() const
{
    return {connectivityView("WifiConnectedNotchView.qml"), &viewModel_, {}};
}

HotspotActiveContent::HotspotActiveContent(
    WifiViewModel& viewModel, ConnectivitySettingsStore& settings, const ApplicationSettingsStore& applicationSettings)
    : viewModel_(viewModel), settings_(settings), applicationSettings_(applicationSettings)
{
}

int HotspotActiveContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::hotspot, settings_.defaults());
}

QColor HotspotActiveContent::strokeColor() const
{
    // fromRgb ignores the alpha byte of the number and gives an opaque colour, so the opacity
    // comes from the last argument alone.
    return NotchActivityStroke::of(
        applicationSettings_.isDefaultActivityStrokeEnabled.value(), QColor::fromRgb(0xFF34C759), 0.3f);
}

QSizeF HotspotActiveContent::size(double baseWidth, double baseHeight) const
{
    // A base width of 200 gives 300 in the battery style and 280 otherwise. The expanded island
    // size is taken from here too.
    const bool isBattery = settings_.hotspotAppearanceStyle.value() == HotspotAppearanceStyle::battery;
    return {baseWidth + (isBattery ? 100 : 80), baseHeight};
}

NotchViewDescription HotspotActiveContent::makeView() const
{
    // The style is fixed for the view's life; the settings observer shows the activity anew when it changes.
    return {connectivityView("HotspotActiveNotchView.qml"), &viewModel_,
        {{QStringLiteral("style"), rawValue(settings_.hotspotAppearanceStyle.value())},
            {QStringLiteral("batteryLevelKnown"), viewModel_.isBatteryLevelKnown()},
            {QStringLiteral("batteryLevel"), viewModel_.batteryLevelOrZero()}}};
}

NoInternetConnectionContent::NoInternetConnectionContent(
    std::function<void()> onDismiss, std::function<void()> onOpenNetworkSettings)
    : actions_(std::make_shared<NoInternetNoticeActions>(std::move(onDismiss), std::move(onOpenNetworkSettings)))
{
}

NotchViewDescription NoInternetConnectionContent::makeView() const
{
    // The view gets a plain pointer, which is good only while this item keeps the shared one.
    return {connectivityView("NoInternetConnectionView.qml"), actions_.get(), {}};
}

VpnNotchContent::VpnNotchContent(Kind kind, VpnViewModel& viewModel, ConnectivitySettingsStore& settings)
    : kind_(kind), viewModel_(viewModel), settings_(settings)
{
}

// The one switch behind size, corner radii and island size, so the three change together. It is
// read at each call and not stored.
bool VpnNotchContent::isDetailed() const
{
    return settings_.isVPNDetailVisible.value();
}

QSizeF VpnNotchContent::size(double baseWidth, double baseHeight) const
{
    if (isDetailed()) {
        // The detailed notice ignores baseHeight and is 95 high. A base of 200 by 30 gives 355 by
        // 95 here, and 315 by 30 or 335 by 30 for the compact connected and disconnected notices.
        return {baseWidth + 155, 95};
    }
    return {baseWidth + (kind_ == Kind::connected ? 115 : 135), baseHeight};
}

NotchCornerRadii VpnNotchContent::cornerRadius(double baseRadius) const
{
    return isDetailed() ? NotchCornerRadii {20, 38} : NotchContentProtocol::cornerRadius(baseRadius);
}

QSizeF VpnNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return isDetailed() ? QSizeF(baseWidth + 220, 85) : QSizeF(baseWidth + 60, baseHeight);
}

NotchViewDescription VpnNotchContent::makeView() const
{
    // The settings go in as an object and not as a value, unlike the hotspot's style. The variant
    // carries the pointer only, without ownership.
    return {connectivityView("VpnNoticeView.qml"), &viewModel_,
        {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings_)},
            {QStringLiteral("isConnectedNotice"), kind_ == Kind::connected}}};
}

} // namespace larkspire
