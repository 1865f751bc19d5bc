#include "MeetingNotchContent.h"

#include "MeetingsViewModel.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

QColor meetingStroke(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

const QString meetingsModule = QStringLiteral("Larkspire.Features.Meetings");

} // namespace

MeetingNotchContent::MeetingNotchContent(
    MeetingsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults)
    : viewModel_(viewModel), settings_(settings), defaults_(defaults)
{
}

int MeetingNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::meeting, defaults_);
}

QColor MeetingNotchContent::strokeColor() const
{
    if (settings_.application().isDefaultActivityStrokeEnabled.value()) {
        return meetingStroke(Qt::white, 0.2f);
    }
    if (viewModel_.isMicrophoneMuted()) {
        return meetingStroke(Qt::red, 0.4f);
    }
    return meetingStroke(Qt::green, 0.35f);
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
