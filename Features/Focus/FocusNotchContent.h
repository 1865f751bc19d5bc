#pragma once

// The two Focus items on the notch: "focus.on" while a Focus is on (a live
// activity, or a notice with auto-hide) and the "focus.off" notice. Both share
// their sizes, radii and stroke; they differ in priority, window link and views.
// The stroke, priority and appearance are read each time they are asked.

#include "FocusModeType.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class FocusModePresenter;
class SettingsViewModel;

class FocusNotchContent : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString onID() { return QStringLiteral("focus.on"); }
    static QString offID() { return QStringLiteral("focus.off"); }

    QString id() const override { return id_; }
    FocusModeType focusModeType() const { return mode_; }

    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 65, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 140, baseHeight + 60};
    }
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 40}; }
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 30, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 180, baseHeight + 50};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }

protected:
    FocusNotchContent(QString id, SettingsViewModel& settings, FocusModeType mode, FocusModePresenter& presenter);

    // A view of the feature's module with the item's mode and the current appearance.
    NotchViewDescription view(const QString& fileName) const;

    SettingsViewModel& settings_;

private:
    QString id_;
    FocusModeType mode_;
    QPointer<FocusModePresenter> presenter_;
};

class FocusOnNotchContent final : public FocusNotchContent {
public:
    FocusOnNotchContent(SettingsViewModel& settings, FocusModeType mode, FocusModePresenter& presenter)
        : FocusNotchContent(onID(), settings, mode, presenter)
    {
    }

    int priority() const override;
    NotchViewDescription makeView() const override { return view(QStringLiteral("FocusOnNotchView.qml")); }
    NotchViewDescription makeExpandedView() const override
    {
        return view(QStringLiteral("FocusOnExpandedNotchView.qml"));
    }
};

class FocusOffNotchContent final : public FocusNotchContent {
public:
    FocusOffNotchContent(SettingsViewModel& settings, FocusModeType mode, FocusModePresenter& presenter,
        std::function<void()> openNotificationSettings)
        : FocusNotchContent(offID(), settings, mode, presenter),
          openNotificationSettings_(std::move(openNotificationSettings))
    {
    }

    int priority() const override { return 0; }
    std::function<void()> windowLink() const override { return openNotificationSettings_; }
    NotchViewDescription makeView() const override { return view(QStringLiteral("FocusOffNotchView.qml")); }
    NotchViewDescription makeExpandedView() const override
    {
        return view(QStringLiteral("FocusOffExpandedNotchView.qml"));
    }

private:
    std::function<void()> openNotificationSettings_;
};

} // namespace larkspire
