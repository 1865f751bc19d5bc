#pragma once

// The one live activity of all coding-agent sessions, "codingAgents.session".
// It keeps no session of its own: priority, outline and views follow the view
// model's first session whenever they are asked for. A finished turn ("Done ·
// your turn") ranks 11, above every built-in priority; a working one at the
// user's level for coding agents (7 by default).

#include "Core/Notch/FixedOutlineNotchContent.h"

namespace larkspire {

class CodingAgentsViewModel;
class SettingsViewModel;
class UserDefaults;

class CodingAgentNotchContent final : public FixedOutlineNotchContent {
public:
    static QString contentID() { return QStringLiteral("codingAgents.session"); }
    static constexpr int finishedPriority = 11;

    CodingAgentNotchContent(
        CodingAgentsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;
    double expandedDynamicIslandCornerRadius(double) const override { return 28; }

private:
    CodingAgentsViewModel& viewModel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
