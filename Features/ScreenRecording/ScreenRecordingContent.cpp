/*
 * Describes the running recording to the notch: its sizes, corner radii, outline and the QML view
 * of each state. The constructor copies what it needs from the settings, priority included, so an
 * existing object does not follow later changes. Both views get the same view model through a
 * pointer that turns null when the model is destroyed.
 */
#include "ScreenRecordingContent.h"

#include "ScreenRecordingSettingsStore.h"
#include "ScreenRecordingViewModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"

namespace larkspire {

namespace {

const QString compactView = QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenRecordingView.qml");
const QString expandedView
    = QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenRecordingExpandedNotchView.qml");

} // namespace

// Either switch is enough for the default outline, the program-wide one or the recording's own.
ScreenRecordingContent::ScreenRecordingContent(ScreenRecordingViewModel& viewModel,
    const ScreenRecordingSettingsStore& settings, bool isApplicationDefaultStrokeEnabled)
    : viewModel_(&viewModel),
      usesDefaultStroke_(isApplicationDefaultStrokeEnabled || settings.isScreenRecordingDefaultStrokeEnabled.value()),
      style_(settings.screenRecordingStyle.value()),
      priority_(NotchContentPriority::resolvedValue(NotchContentPriority::Key::screenRecording, settings.defaults()))
{
}

QColor ScreenRecordingContent::strokeColor() const
{
    return NotchActivityStroke::of(usesDefaultStroke_, Qt::red, 0.3f);
}

QSizeF ScreenRecordingContent::size(double baseWidth, double baseHeight) const
{
    // The detailed style needs room for the time: a base width of 200 gives 315, otherwise 260.
    return {baseWidth + (style_ == ScreenRecordingStyle::detailed ? 115 : 60), baseHeight};
}

QSizeF ScreenRecordingContent::expandedSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 130, baseHeight + 60};
}

NotchCornerRadii ScreenRecordingContent::cornerRadius(double baseRadius) const
{
    return {.top = baseRadius - 4, .bottom = baseRadius};
}

NotchCornerRadii ScreenRecordingContent::expandedCornerRadius(double) const
{
    return {.top = 20, .bottom = 38};
}

NotchViewDescription ScreenRecordingContent::makeView() const
{
    // The style goes along as a view property in its raw form; the expanded view takes none.
    return {QUrl(compactView), viewModel_.data(), {{QStringLiteral("style"), rawValue(style_)}}};
}

NotchViewDescription ScreenRecordingContent::makeExpandedView() const
{
    return {QUrl(expandedView), viewModel_.data(), {}};
}

QSizeF ScreenRecordingContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    // The same choice as in size() with smaller additions: 200 gives 290 when detailed, otherwise
    // 230.
    return {baseWidth + (style_ == ScreenRecordingStyle::detailed ? 90 : 30), baseHeight};
}

QSizeF ScreenRecordingContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 160, baseHeight + 50};
}

} // namespace larkspire
