/*
 * Gives the notch what it draws for a call: fixed sizes, a priority, an outline colour and two QML
 * views. Both views are handed the meetings view model itself, and colour and priority are worked
 * out anew at each request. So nothing here is updated when the call changes, and the view model,
 * settings and defaults, held by reference, must outlive this object.
 */
#include "MeetingNotchContent.h"

#include "MeetingsViewModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

const QString meetingsModule = QStringLiteral("Larkspire.Features.Meetings");

} // namespace

MeetingNotchContent::MeetingNotchContent(
    MeetingsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults)
    : FixedOutlineNotchContent({.collapsed = {96, 0},
          .expanded = {250, 96},
          .expandedCornerRadius = {24, 32},
          .pill = {44, 0},
          .expandedPill = {270, 110}}),
      viewModel_(viewModel),
      settings_(settings),
      defaults_(defaults)
{
}

int MeetingNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::meeting, defaults_);
}

QColor MeetingNotchContent::strokeColor() const
{
    // Red at 0.4 while the call is muted, else green at 0.35. Without a call the view model
    // reports not muted, which gives green.
    const bool isMuted = viewModel_.isMicrophoneMuted();
    return NotchActivityStroke::of(settings_.application().isDefaultActivityStrokeEnabled.value(),
        isMuted ? QColor(Qt::red) : QColor(Qt::green), isMuted ? 0.4f : 0.35f);
}

NotchViewDescription MeetingNotchContent::makeView() const
{
    return {QmlModuleImports::url(meetingsModule, QStringLiteral("Views/MeetingNotchView.qml")), &viewModel_, {}};
}

NotchViewDescription MeetingNotchContent::makeExpandedView() const
{
    return {
        QmlModuleImports::url(meetingsModule, QStringLiteral("Views/MeetingExpandedNotchView.qml")), &viewModel_, {}};
}

} // namespace larkspire
