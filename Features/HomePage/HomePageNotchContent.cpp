/*
 * Answers the notch's questions about the home page activity by asking the pager, which is held
 * weakly. Once the pager is gone there are no active pages, the stroke is transparent and swipes
 * are allowed. The page given at construction is passed to the expanded view as its initial page.
 */
#include "HomePageNotchContent.h"

#include "HomePagePager.h"

#include "Core/Notch/NotchViewModel.h"

namespace larkspire {

HomePageNotchContent::HomePageNotchContent(HomePagePager& pager, HomePages page) : pager_(&pager), page_(page)
{
}

QList<HomePages> HomePageNotchContent::activePages() const
{
    const HomePagePager* pager = pager_.data();
    return pager != nullptr ? pager->activePages() : QList<HomePages> {};
}

QColor HomePageNotchContent::strokeColor() const
{
    const HomePagePager* pager = pager_.data();
    const bool expanded = pager != nullptr && pager->notchViewModel().isDisplayingExpandedLiveActivity();
    // White at 20% opacity while a live activity is expanded, fully transparent otherwise, so the
    // collapsed notch shows no outline.
    return QColor::fromRgbF(1, 1, 1, expanded ? 0.2F : 0.0F);
}

bool HomePageNotchContent::allowsSwipeGesturesWhileExpanded() const
{
    const HomePagePager* pager = pager_.data();
    return pager == nullptr || !pager->isVertical();
}

NotchViewDescription HomePageNotchContent::makeExpandedView() const
{
    return {HomePagePager::viewComponent(), pager_.data(), {{QStringLiteral("initialPage"), rawValue(page_)}}};
}

} // namespace larkspire
