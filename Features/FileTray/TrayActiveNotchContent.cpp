/*
 * Supplies the tray's live activity with its tap action, its user-set priority and the QML views
 * for its compact and expanded forms, both drawn over the shared panel model.
 */
#include "TrayActiveNotchContent.h"

#include "FileTrayPanelModel.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Foundation/NotificationCenter.h"

namespace larkspire {

TrayActiveNotchContent::TrayActiveNotchContent(
    FileTrayPanelModel& panel, const UserDefaults& defaults, NotificationCenter& notifications, bool showsHomeButton)
    : panel_(&panel), defaults_(defaults), notifications_(notifications), showsHomeButton_(showsHomeButton)
{
}

std::function<void()> TrayActiveNotchContent::tapAction() const
{
    // Captures the notification center rather than `this`, so the action still works after the
    // content is released; the center itself must outlive it.
    return [notifications = &notifications_] { notifications->post(QStringLiteral("LarkspireOpenFileShelf")); };
}

int TrayActiveNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::trayActive, defaults_);
}

NotchViewDescription TrayActiveNotchContent::makeView() const
{
    // The panel is held weakly: once it is destroyed, `data()` gives null, not a dangling pointer.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/FileTray/Views/TrayActiveNotchView.qml")), panel_.data(), {}};
}

NotchViewDescription TrayActiveNotchContent::makeExpandedView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/FileTray/Views/TrayExpandedActiveNotchView.qml")),
        panel_.data(), {{QStringLiteral("showsHomeButton"), showsHomeButton_}, {QStringLiteral("isEmbedded"), false}}};
}

} // namespace larkspire
