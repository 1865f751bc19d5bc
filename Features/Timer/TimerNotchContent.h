#pragma once

// A running timer in the notch: "clock.timer" for the Clock app's timer,
// "clock.localTimer" for the program's own. Collapsed it is the ring and the
// countdown, W + 110 wide for a "m:ss" time and W + 170 for the hour form
// (W + 60 in the pill); expanded W + 170 by H + 60 with pause/resume and stop.
// The Clock item's outline follows the default-stroke setting and its window
// link brings the Clock app forward; the local item is always orange and has
// no link.

#include "TimerSource.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <functional>

namespace larkspire {

class SettingsViewModel;
class UserDefaults;

class TimerNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString clockContentID() { return QStringLiteral("clock.timer"); }
    static QString localContentID() { return QStringLiteral("clock.localTimer"); }
    static const QColor orange;

    // `settings` only for the Clock item; `openClockApp` its window link.
    TimerNotchContent(QString id, TimerSource source, UserDefaults& defaults, SettingsViewModel* settings,
        std::function<void()> openClockApp = {});

    QString id() const override { return id_; }
    int priority() const override;
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    std::function<void()> windowLink() const override;
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override;

    // The collapsed item's width beyond the base.
    double minimalTimerSize() const;
    const TimerSource& source() const { return source_; }

private:
    NotchViewDescription view(const QString& fileName) const;

    QString id_;
    TimerSource source_;
    UserDefaults& defaults_;
    SettingsViewModel* settings_;
    std::function<void()> openClockApp_;
};

} // namespace larkspire
