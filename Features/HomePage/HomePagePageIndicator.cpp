/*
 * Works out what the page dots should look like each time it is asked, and turns a position or a
 * chosen page back into a change of the notch. It keeps no state of its own: the getters read the
 * notch and the settings, and the one signal tells readers to ask again after either has changed.
 * The page getters share one lookup of the displayed home content, which yields null while
 * something else is displayed, and they then give empty results. A page is switched by sending
 * fresh content to the notch; no page is recorded here.
 */
#include "HomePagePageIndicator.h"

#include "HomePageNotchContent.h"
#include "HomePagePager.h"

#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"

#include <algorithm>

namespace larkspire {

namespace {

struct HomePageIndicatorMetrics {
    double dot;
    double gap;
    double margin;
};

HomePageIndicatorMetrics indicatorMetrics(HomePageIndicatorSize size)
{
    switch (size) {
    case HomePageIndicatorSize::small:
        return {6, 5, 4};
    case HomePageIndicatorSize::medium:
        return {8, 6, 5};
    case HomePageIndicatorSize::large:
        return {10, 7, 6};
    }
    // Reached only by a value outside the enumerators, which then gets the medium measures.
    return {8, 6, 5};
}

} // namespace

HomePagePageIndicator::HomePagePageIndicator(NotchViewModel& notch, SettingsViewModel& settings, QObject* parent)
    : QObject(parent), notch_(notch), settings_(settings)
{
    connect(&notch_, &NotchViewModel::displayChanged, this, &HomePagePageIndicator::changed);
    // Every setting it reads is one of these stores'.
    connect(
        &settings_, &SettingsViewModel::objectWillChange, this, &HomePagePageIndicator::changed, Qt::QueuedConnection);
}

const HomePageNotchContent* HomePagePageIndicator::homeContent() const
{
    const NotchModel model = notch_.displayedNotchModel();
    // A temporary notification covers the live activity, so it is looked at first; unless it is
    // home content itself, the cast then gives null. The pointer handed back owns nothing, so
    // callers use it at once and do not keep it.
    const NotchContentPointer& shown
        = model.temporaryNotificationContent ? model.temporaryNotificationContent : model.liveActivityContent;
    return dynamic_cast<const HomePageNotchContent*>(shown.get());
}

bool HomePagePageIndicator::isShown() const
{
    const HomePageNotchContent* home = homeContent();
    return home != nullptr && settings_.homePage().isHomePagePageIndicatorEnabled.value()
        && notch_.isDisplayingExpandedLiveActivity() && home->activePages().size() >= 2;
}

QStringList HomePagePageIndicator::pages() const
{
    const HomePageNotchContent* home = homeContent();
    return home != nullptr ? homePageRawValues(home->activePages()) : QStringList {};
}

QString HomePagePageIndicator::currentPage() const
{
    const HomePageNotchContent* home = homeContent();
    return home != nullptr ? rawValue(home->page()) : QString();
}

bool HomePagePageIndicator::isVertical() const
{
    return settings_.homePage().homePageScrollAxis.value() == HomePageScrollAxis::vertical;
}

bool HomePagePageIndicator::isPillForm() const
{
    return notch_.notchModel().isDynamicIsland;
}

double HomePagePageIndicator::dotSize() const
{
    return indicatorMetrics(settings_.homePage().homePageIndicatorSize.value()).dot;
}

double HomePagePageIndicator::gap() const
{
    return indicatorMetrics(settings_.homePage().homePageIndicatorSize.value()).gap;
}

double HomePagePageIndicator::margin() const
{
    return indicatorMetrics(settings_.homePage().homePageIndicatorSize.value()).margin;
}

double HomePagePageIndicator::notchWidth() const
{
    return notch_.interactiveNotchSize().width();
}

double HomePagePageIndicator::notchHeight() const
{
    return notch_.interactiveNotchSize().height();
}

QColor HomePagePageIndicator::strokeColor() const
{
    const ApplicationSettingsStore& application = settings_.application();
    if (!application.isShowNotchStrokeEnabled.value() || !notch_.shouldRenderStroke()) {
        return Qt::transparent;
    }
    QColor base = application.isDefaultActivityStrokeEnabled.value() ? QColor::fromRgbF(1, 1, 1, 0.2F)
        : notch_.displayedContent()                                  ? notch_.displayedStrokeColor()
                                                                     : notch_.cachedStrokeColor();
    // Scales the colour's own alpha instead of replacing it: the default white at 0.2 with an
    // opacity setting of 0.5 ends at 0.1.
    base.setAlphaF(base.alphaF() * static_cast<float>(application.notchStrokeOpacity.value()));
    return base;
}

QString HomePagePageIndicator::pageAt(double position) const
{
    const QStringList all = pages();
    if (all.isEmpty()) {
        return {};
    }
    const HomePageIndicatorMetrics metrics = indicatorMetrics(settings_.homePage().homePageIndicatorSize.value());
    // Each step covers a dot and the gap after it. At medium size, position 20 gives (20 - 5) / (8
    // + 6) = 1.07 and so index 1; position 2 gives -0.21, which the cast cuts to 0. The clamp
    // catches positions further out on either side, and needs the empty list ruled out above.
    const auto index = static_cast<qsizetype>((position - metrics.margin) / (metrics.dot + metrics.gap));
    return all.at(std::clamp<qsizetype>(index, 0, all.size() - 1));
}

void HomePagePageIndicator::switchToPage(const QString& page)
{
    const HomePageNotchContent* home = homeContent();
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    if (home == nullptr || !known || home->page() == *known) {
        return;
    }
    if (HomePagePager* pager = home->pager()) {
        notch_.send(NotchState::showLiveActivity(pager->makeContent(*known)));
    }
}

} // namespace larkspire
