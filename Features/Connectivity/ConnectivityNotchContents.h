/*
 * Declares the items that the events handler creates and sends to the notch. Each one answers the
 * same questions: its identifier, its size in the notch and in the dynamic island, and the view to
 * show. Widths are offsets added to the base width the caller passes, and the expanded island size
 * is always the notch size. The identifiers come from static functions, so code without an
 * instance can name an item. The Wi-Fi, hotspot and VPN items hold references to models that must
 * outlive them.
 */
#pragma once

// The connectivity feature's notch items: the Wi-Fi-joined notice
// ("wifi.connected"), the personal-hotspot live activity ("hotspot.active"),
// the no-internet notice ("network.noInternetConnection") with its two
// actions, and the VPN connected and disconnected notices ("vpn.connected",
// "vpn.disconnected"). Each keeps no copy of what it shows: its geometry
// reads the settings and its views the view models whenever they are asked.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace larkspire {

// Only references to these types appear below, so the header does without their definitions. Code
// that calls into them belongs in the .cpp.
class ApplicationSettingsStore;
class ConnectivitySettingsStore;
class VpnViewModel;
class WifiViewModel;

// Sent as a temporary notification when a Wi-Fi connection is announced. It needs no settings: a
// base of 200 by 30 gives 270 by 30 in the notch and 250 by 30 in the island.
class WifiConnectedNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("wifi.connected"); }

    explicit WifiConnectedNotchContent(WifiViewModel& viewModel) : viewModel_(viewModel) { }

    QString id() const override { return contentID(); }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 70, baseHeight}; }
    NotchViewDescription makeView() const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 50, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }

private:
    WifiViewModel& viewModel_;
};

// Sent as a live activity, without a duration, and taken away by a command that names its
// identifier.
class HotspotActiveContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    // The events handler passes this to hideLiveActivity, so id() must keep returning the same
    // text or the hide would name another item.
    static QString contentID() { return QStringLiteral("hotspot.active"); }

    HotspotActiveContent(WifiViewModel& viewModel, ConnectivitySettingsStore& settings,
        const ApplicationSettingsStore& applicationSettings);

    QString id() const override { return contentID(); }
    // The hotspot row of the priority table, read from the defaults at every call.
    int priority() const override;
    // Green at 30 % unless the neutral activity outline is chosen.
    QColor strokeColor() const override;
    // 20 points wider in the battery style.
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchViewDescription makeView() const override;
    // The same in both styles, unlike size(): a base width of 200 gives 240 here, against 300 or
    // 280 for the expanded island.
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 40, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }

private:
    WifiViewModel& viewModel_;
    ConnectivitySettingsStore& settings_;
    const ApplicationSettingsStore& applicationSettings_;
};

// What the no-internet notice's two buttons call, the object its view is bound to.
class NoInternetNoticeActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the no-internet notice")
public:
    NoInternetNoticeActions(std::function<void()> onDismiss, std::function<void()> onOpenNetworkSettings)
        : onDismiss_(std::move(onDismiss)), onOpenNetworkSettings_(std::move(onOpenNetworkSettings))
    {
    }

    // Neither callback is tested before the call, and an empty std::function throws when called,
    // so the constructor must be given two callable ones.
    Q_INVOKABLE void dismiss() const { onDismiss_(); }
    Q_INVOKABLE void openNetworkSettings() const { onOpenNetworkSettings_(); }

private:
    std::function<void()> onDismiss_;
    std::function<void()> onOpenNetworkSettings_;
};

// Has no view model: the two actions are all that its view is bound to.
class NoInternetConnectionContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("network.noInternetConnection"); }

    NoInternetConnectionContent(std::function<void()> onDismiss, std::function<void()> onOpenNetworkSettings);

    QString id() const override { return contentID(); }
    // Grows in both directions to make a panel: a base of 200 by 30 gives 310 by 150.
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 110, baseHeight + 120}; }
    NotchCornerRadii cornerRadius(double) const override { return {24, 36}; }
    NotchViewDescription makeView() const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 160, baseHeight + 120};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }
    // A fifth of the height passed in, so 150 gives 30.
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

    // Never null, as the constructor makes the object. The reference is good while this item
    // lives.
    NoInternetNoticeActions& actions() const { return *actions_; }

private:
    // Made once and not replaced, so repeated makeView calls hand out the same object.
    std::shared_ptr<NoInternetNoticeActions> actions_;
};

// One class for both notices. The kind is fixed at construction and picks the identifier, the
// compact width and the flag given to the view. A disconnected notice therefore keeps its
// identifier and width even if the VPN connects again while it is shown.
class VpnNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    enum class Kind { connected, disconnected };

    static QString contentID(Kind kind)
    {
        return kind == Kind::connected ? QStringLiteral("vpn.connected") : QStringLiteral("vpn.disconnected");
    }

    VpnNotchContent(Kind kind, VpnViewModel& viewModel, ConnectivitySettingsStore& settings);

    QString id() const override { return contentID(kind_); }
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }

private:
    bool isDetailed() const;

    Kind kind_;
    VpnViewModel& viewModel_;
    ConnectivitySettingsStore& settings_;
};

} // namespace larkspire
