#pragma once

// The HUD on the notch, "hud.system": one volume or brightness level in the
// user's style, sized per style, never expanding. Every HUD item has the same
// id, so the next one replaces the shown one in place.

#include "HudPresentationKind.h"
#include "HudStyle.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <optional>

namespace larkspire {

class ApplicationSettingsStore;

class HudNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    struct Look {
        HudStyle style = HudStyle::compact;
        HudIndicatorStyle indicatorStyle = HudIndicatorStyle::bar;
        HudIndicatorTintStyle indicatorTintStyle = HudIndicatorTintStyle::levelColor;
        bool showsIndicatorGlow = true;
        bool usesColoredLevelStroke = false;
    };

    static QString contentID() { return QStringLiteral("hud.system"); }
    static QUrl viewUrl() { return QUrl(QStringLiteral("qrc:/Larkspire/Features/HUD/Views/HudContentView.qml")); }

    // `applicationSettings`, when given, is read when the outline colour is asked for.
    HudNotchContent(HudPresentationKind kind, int level, std::optional<QString> deviceName, Look look,
        const ApplicationSettingsStore* applicationSettings);

    HudPresentationKind kind() const { return kind_; }
    int level() const { return level_; }
    const Look& look() const { return look_; }
    // The device name, else "Volume" or "Display".
    QString text() const;

    QString id() const override { return contentID(); }
    QColor strokeColor() const override;
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    double dynamicIslandCornerRadius(double baseHeight) const override;

private:
    double widthAddition() const;

    HudPresentationKind kind_;
    int level_;
    std::optional<QString> deviceName_;
    Look look_;
    const ApplicationSettingsStore* applicationSettings_;
};

} // namespace larkspire
