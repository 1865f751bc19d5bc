#pragma once

// The running recording in the notch ("screen.recording"): a blinking red dot
// and, in the detailed style, the running time; expanded, the time, the title
// and (where recordings can be ended from here) a stop button. The style and
// the outline are read from the settings once, when the content is made.

#include "ScreenRecordingStyle.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class ScreenRecordingSettingsStore;
class ScreenRecordingViewModel;

class ScreenRecordingContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("screen.recording"); }

    // `isApplicationDefaultStrokeEnabled`: the program-wide switch for the common activity outline.
    ScreenRecordingContent(ScreenRecordingViewModel& viewModel, const ScreenRecordingSettingsStore& settings,
        bool isApplicationDefaultStrokeEnabled);

    bool usesDefaultStroke() const { return usesDefaultStroke_; }
    ScreenRecordingStyle style() const { return style_; }

    QString id() const override { return contentID(); }
    int priority() const override { return priority_; }
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchCornerRadii expandedCornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;
    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }

private:
    QPointer<ScreenRecordingViewModel> viewModel_;
    bool usesDefaultStroke_;
    ScreenRecordingStyle style_;
    int priority_;
};

} // namespace larkspire
