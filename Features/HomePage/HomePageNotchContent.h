#pragma once

// The home pages as the live activity "home.active": nothing while the notch
// is collapsed, and, expanded, the pager of the active home pages opening on
// `page` (HomePageNotchView.qml over the pager). The lowest priority of all
// content, so any other live activity outranks it. While the home pages show,
// the pager and the page indicator send a new content for the page on screen.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Settings/HomePages.h"

#include <QPointer>

namespace larkspire {

class HomePagePager;

class HomePageNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static inline const QString contentID = QStringLiteral("home.active");
    static constexpr int homePriority = -10000;

    HomePageNotchContent(HomePagePager& pager, HomePages page);

    HomePages page() const { return page_; }
    // Null once the pager is gone.
    HomePagePager* pager() const { return pager_.data(); }
    // The pages the pager shows, computed afresh.
    QList<HomePages> activePages() const;

    QString id() const override { return contentID; }
    int priority() const override { return homePriority; }
    QColor strokeColor() const override;
    bool isExpandable() const override { return true; }
    bool expandsOnTap() const override { return true; }
    bool isRestorable() const override { return true; }
    bool usesContentResizeEffect() const override { return false; }
    bool staysOpenWhenPointerLeaves() const override { return false; }
    bool isSwipeDismissable() const override { return true; }
    bool handsBackToActivityBeneath() const override { return true; }
    // Collapsed it shows nothing: resting on it expands it, as any content that
    // expands on hover; it never asks for the home pages above itself.
    bool opensHomePagesOnHover() const override { return false; }
    // Collapsed it is the empty notch, which nothing takes away.
    bool isDismissableOnlyWhenExpanded() const override { return true; }
    // Vertically paged, the pages need the vertical travel themselves.
    bool allowsSwipeGesturesWhileExpanded() const override;

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 240, baseHeight + 160};
    }
    NotchCornerRadii cornerRadius(double baseRadius) const override { return {baseRadius - 4, baseRadius}; }
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 42}; }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override { return {baseWidth, baseHeight}; }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 260, baseHeight + 160};
    }
    double dynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.5; }
    double expandedDynamicIslandCornerRadius(double baseHeight) const override { return baseHeight * 0.2; }

    NotchViewDescription makeView() const override { return {}; }
    NotchViewDescription makeExpandedView() const override;

private:
    QPointer<HomePagePager> pager_;
    HomePages page_;
};

} // namespace larkspire
