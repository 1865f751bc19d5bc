#include "CodingAgentNotchContent.h"

#include "CodingAgentsViewModel.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

QColor codingAgentStroke(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

const QString codingAgentsModule = QStringLiteral("Larkspire.Features.CodingAgents");

} // namespace

CodingAgentNotchContent::CodingAgentNotchContent(
    CodingAgentsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults)
    : viewModel_(viewModel), settings_(settings), defaults_(defaults)
{
}

int CodingAgentNotchContent::priority() const
{
    const auto primary = viewModel_.primarySession();
    if (primary && primary->phase == AgentPhase::finished) {
        return finishedPriority;
    }
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::codingAgent, defaults_);
}

QColor CodingAgentNotchContent::strokeColor() const
{
    if (settings_.application().isDefaultActivityStrokeEnabled.value()) {
        return codingAgentStroke(Qt::white, 0.2f);
    }
    if (const auto primary = viewModel_.primarySession()) {
        return codingAgentStroke(AIUsageTools::accentColor(primary->tool), 0.35f);
    }
    return codingAgentStroke(QColor::fromRgb(0xFF9500), 0.35f);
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
