#pragma once

// The tray's live activity, "tray.active", shown while the tray holds files:
// compact, a tray symbol beside the camera housing and the number of files on
// the other side; expanded, the whole tray (header, strip or grid of tiles).
// A tap asks for the file shelf ("LarkspireOpenFileShelf") instead of
// expanding it; hovering over it, or opening the notch from the menu or the
// shortcut, brings the home pages over it; expanded, it takes no drag or
// swipe gestures. Its priority is the tray-active row's, read each time it
// is asked.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class FileTrayPanelModel;
class NotificationCenter;
class UserDefaults;

class TrayActiveNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("tray.active"); }

    TrayActiveNotchContent(FileTrayPanelModel& panel, const UserDefaults& defaults, NotificationCenter& notifications,
        bool showsHomeButton);

    QString id() const override { return contentID(); }
    int priority() const override;
    bool isExpandable() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 75, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 208, baseHeight + 120};
    }
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 34}; }
    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;
    bool opensHomePagesOnHover() const override { return true; }
    bool opensHomePagesWhenNotchOpens() const override { return true; }
    std::function<void()> tapAction() const override;
    // Expanded, a drag over the tiles takes files out; it must not dismiss the tray.
    bool allowsSwipeGesturesWhileExpanded() const override { return false; }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 40, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 260, baseHeight + 120};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

    bool showsHomeButton() const { return showsHomeButton_; }

private:
    QPointer<FileTrayPanelModel> panel_;
    const UserDefaults& defaults_;
    NotificationCenter& notifications_;
    bool showsHomeButton_;
};

} // namespace larkspire
