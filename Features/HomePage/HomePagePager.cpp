/*
 * Serves the pager view from live state: page order, scroll axis, wheel cooldown and heights are
 * read from the settings and the notch whenever asked, and three signals say which group has
 * changed. Page views come from functions collected at construction and called only when a page is
 * requested. Commands go the other way, mostly as states sent to the notch; a page change travels
 * as new home content made with this pager.
 */
#include "HomePagePager.h"

#include "HomePageNotchContent.h"

#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

HomePagePager::HomePagePager(NotchViewModel& notch, SettingsViewModel& settings, const QList<FeatureHomePage>& views,
    Published<bool>* trayHoldsFiles, QObject* parent)
    : QObject(parent), notch_(notch), settings_(settings), trayHoldsFiles_(trayHoldsFiles)
{
    // Keeps the first usable view for a page: unknown names, empty functions and later entries for
    // the same page are dropped.
    for (const FeatureHomePage& view : views) {
        const std::optional<HomePages> page = fromRawValue<HomePages>(view.page);
        if (page && view.view && !views_.contains(*page)) {
            views_.insert(*page, view.view);
        }
    }
    HomePageSettingsStore& home = settings_.homePage();
    MediaAndFilesSettingsStore& media = settings_.mediaAndFiles();
    const auto pagesChanged = [this](const auto&) { Q_EMIT this->pagesChanged(); };
    // Skips the value handed over on subscribing, so the signals report changes only and none is
    // emitted from the constructor.
    constexpr SubscribeOptions changes {.dropFirst = true};
    subscriptions_.add(home.homePageOrder.subscribe(this, pagesChanged, changes));
    subscriptions_.add(home.homePageDisabled.subscribe(this, pagesChanged, changes));
    subscriptions_.add(media.isTrayLiveActivityEnabled.subscribe(this, pagesChanged, changes));
    subscriptions_.add(media.isDragAndDropLiveActivityEnabled.subscribe(this, pagesChanged, changes));
    if (trayHoldsFiles_ != nullptr) {
        subscriptions_.add(trayHoldsFiles_->subscribe(this, pagesChanged, {.dropFirst = true, .dropDuplicates = true}));
    }
    const auto appearanceChanged = [this](const auto&) { Q_EMIT this->appearanceChanged(); };
    subscriptions_.add(home.homePageScrollAxis.subscribe(this, appearanceChanged, changes));
    subscriptions_.add(settings_.application().notchMouseWheelSpeed.subscribe(this, appearanceChanged, changes));
    subscriptions_.add(settings_.application().notchBackgroundStyle.subscribe(this, appearanceChanged, changes));
    connect(&notch_, &NotchViewModel::displayChanged, this, &HomePagePager::geometryChanged);
}

HomePagePager::~HomePagePager() = default;

QUrl HomePagePager::viewComponent()
{
    return QmlModuleImports::url(
        QStringLiteral("Larkspire.Features.HomePage"), QStringLiteral("Views/HomePageNotchView.qml"));
}

NotchSurfaceModel* HomePagePager::notchSurface() const
{
    return &notch_;
}

QList<HomePages> HomePagePager::activePages() const
{
    const MediaAndFilesSettingsStore& media = settings_.mediaAndFiles();
    return settings_.homePage().activePages(
        trayHoldsFiles(), media.isTrayLiveActivityEnabled.value() && media.isDragAndDropLiveActivityEnabled.value());
}

std::shared_ptr<HomePageNotchContent> HomePagePager::makeContent(HomePages page)
{
    return std::make_shared<HomePageNotchContent>(*this, page);
}

bool HomePagePager::isVertical() const
{
    return settings_.homePage().homePageScrollAxis.value() == HomePageScrollAxis::vertical;
}

QVariant HomePagePager::wheelCooldown() const
{
    switch (settings_.application().notchMouseWheelSpeed.value()) {
    case NotchMouseWheelSpeed::off:
        // An empty QVariant, not 0, marks paging by wheel as off; 0 would read as no wait between
        // pages.
        return {};
    case NotchMouseWheelSpeed::slow:
        return 0.6;
    case NotchMouseWheelSpeed::medium:
        return 0.35;
    case NotchMouseWheelSpeed::fast:
        return 0.15;
    }
    return {};
}

bool HomePagePager::isBackgroundOpaqueBlack() const
{
    return settings_.application().notchBackgroundStyle.value() == NotchBackgroundStyle::black;
}

double HomePagePager::baseHeight() const
{
    return notch_.notchModel().baseHeight;
}

double HomePagePager::notchHeight() const
{
    return notch_.interactiveNotchSize().height();
}

QVariantMap HomePagePager::pageView(const QString& page) const
{
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    const auto view = known ? views_.constFind(*known) : views_.constEnd();
    if (view == views_.constEnd()) {
        return {{QStringLiteral("component"), QUrl()}};
    }
    // Runs the owning feature's function on every request, so a feature can put off making its
    // model until its page is first wanted. The map carries a plain pointer to the model and does
    // not take ownership of it.
    const NotchViewDescription description = (*view)();
    return {{QStringLiteral("component"), description.component},
        {QStringLiteral("model"), QVariant::fromValue(description.model.data())},
        {QStringLiteral("properties"), description.properties}};
}

bool HomePagePager::isPanelPage(const QString& page) const
{
    static const QStringList panels {QStringLiteral("fileShelf"), QStringLiteral("developerTools"),
        QStringLiteral("reminders"), QStringLiteral("weather"), QStringLiteral("revenue"), QStringLiteral("traffic"),
        QStringLiteral("aiUsage"), QStringLiteral("inbox")};
    return panels.contains(page);
}

QString HomePagePager::pageAfterStep(const QString& page, bool forward) const
{
    const QStringList pages = pageNames();
    const qsizetype index = pages.indexOf(page);
    // A page that is no longer in the list has index -1 and steps nowhere; without this test a
    // forward step would land on the first page. With three pages, a step forward from index 2
    // gives target 3 and a step back from index 0 gives -1; both come back empty, so paging does
    // not wrap round.
    if (index < 0) {
        return {};
    }
    const qsizetype target = forward ? index + 1 : index - 1;
    return target >= 0 && target < pages.size() ? pages.at(target) : QString();
}

void HomePagePager::showPageInNotch(const QString& page)
{
    const std::optional<HomePages> known = fromRawValue<HomePages>(page);
    if (!known) {
        return;
    }
    const NotchContentPointer shown = notch_.displayedNotchModel().presentedContent();
    if (const auto* home = dynamic_cast<const HomePageNotchContent*>(shown.get()); home && home->page() == *known) {
        return;
    }
    notch_.send(NotchState::showLiveActivity(makeContent(*known)));
}

void HomePagePager::swipedBack(const QString& page)
{
    const QStringList pages = pageNames();
    // With pages, only a swipe on the first one passes. With none, first() may not be called, so
    // just an empty name passes.
    if (pages.isEmpty() ? !page.isEmpty() : page != pages.first()) {
        return;
    }
    if (const std::optional<QString> beneath = notch_.activityBeneathHome()) {
        notch_.switchExpanded(*beneath);
    }
}

void HomePagePager::hideHomePages()
{
    notch_.send(NotchState::hideLiveActivity(HomePageNotchContent::contentID));
}

void HomePagePager::pagerDisappeared()
{
    // The pager may also leave because the home pages were hidden; without this test the send
    // below would install them again.
    if (!notch_.isLiveActivityInstalled(HomePageNotchContent::contentID)) {
        return;
    }
    const QList<HomePages> pages = activePages();
    // first() needs a non-empty list, so the media player stands in when no page is active.
    notch_.send(NotchState::showLiveActivity(makeContent(pages.isEmpty() ? HomePages::mediaPlayer : pages.first())));
}

void HomePagePager::collapse()
{
    // Goes through the engine's outside-click path, so the notch closes by the same rules as for a
    // click beside it.
    notch_.engine().handleOutsideClick();
}

} // namespace larkspire
