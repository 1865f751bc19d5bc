/*
 * Supplies the notch with the priority, stroke colour and views of the coding-agent activity.
 * Priority and colour are worked out from the view model's primary session on each call, while
 * both views receive the view model itself as their model. Nothing is cached here, so the answers
 * change with the session and the settings.
 */
#include "CodingAgentNotchContent.h"

#include "CodingAgentsViewModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

const QString codingAgentsModule = QStringLiteral("Larkspire.Features.CodingAgents");

} // namespace

// Only references are kept, so the view model, settings and defaults must outlive this object.
CodingAgentNotchContent::CodingAgentNotchContent(
    CodingAgentsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults)
    : FixedOutlineNotchContent({.collapsed = {84, 0},
          .expanded = {290, 128},
          .expandedCornerRadius = {24, 34},
          .pill = {44, 0},
          .expandedPill = {300, 146}}),
      viewModel_(viewModel),
      settings_(settings),
      defaults_(defaults)
{
}

int CodingAgentNotchContent::priority() const
{
    const auto primary = viewModel_.primarySession();
    if (primary && primary->phase == AgentPhase::finished) {
        return finishedPriority;
    }
    // Reached without a session as well as with an unfinished one.
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::codingAgent, defaults_);
}

QColor CodingAgentNotchContent::strokeColor() const
{
    const auto primary = viewModel_.primarySession();
    // With no primary session there is no tool to take an accent from, so a fixed colour is
    // passed.
    return NotchActivityStroke::of(settings_.application().isDefaultActivityStrokeEnabled.value(),
        primary ? AIUsageTools::accentColor(primary->tool) : QColor::fromRgb(0xFF9500), 0.35f);
}

NotchViewDescription CodingAgentNotchContent::makeView() const
{
    return {
        QmlModuleImports::url(codingAgentsModule, QStringLiteral("Views/CodingAgentNotchView.qml")), &viewModel_, {}};
}

NotchViewDescription CodingAgentNotchContent::makeExpandedView() const
{
    return {QmlModuleImports::url(codingAgentsModule, QStringLiteral("Views/CodingAgentExpandedNotchView.qml")),
        &viewModel_, {{QStringLiteral("showsHomeButton"), settings_.homePage().isHomePageLiveActivityEnabled.value()}}};
}

} // namespace larkspire
