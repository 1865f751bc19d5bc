#pragma once

// The call's live activity, "meetings.call". It holds no call of its own: its
// outline and views read the meetings view model whenever they are asked, so
// one shown activity follows the call as it changes.

#include "Core/Notch/FixedOutlineNotchContent.h"

namespace larkspire {

class MeetingsViewModel;
class SettingsViewModel;
class UserDefaults;

class MeetingNotchContent final : public FixedOutlineNotchContent {
public:
    static QString contentID() { return QStringLiteral("meetings.call"); }

    MeetingNotchContent(MeetingsViewModel& viewModel, SettingsViewModel& settings, const UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;
    double expandedDynamicIslandCornerRadius(double) const override { return 28; }

private:
    MeetingsViewModel& viewModel_;
    SettingsViewModel& settings_;
    const UserDefaults& defaults_;
};

} // namespace larkspire
