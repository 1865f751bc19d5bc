/*
 * Runs the program's container on in-memory settings and opens its home pages to the QML tests.
 * The accessors look through container_ at each call and cache nothing, so a pager or indicator
 * taken before restart() must not be used after it. Setters write to the container's settings, and
 * commands go to its handler, notification centre and view model. In the other direction,
 * displayChanged from the notch updates the page log and is passed on as changed(), on which the
 * bindings read again.
 */
#include "HomePageFixture.h"

#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/DeveloperTools/DeveloperToolsFeatureModule.h"
#include "Features/HomePage/HomeCustomizeNotchContent.h"
#include "Features/HomePage/HomePageFeatureModule.h"
#include "Features/HomePage/HomePageNotchContent.h"
#include "Features/HomePage/HomePagePageIndicator.h"
#include "Features/HomePage/HomePagePager.h"
#include "Features/HomePage/NotchHomePageEventsHandler.h"
#include "Foundation/NotificationCenter.h"
#include "Support/InMemoryUserDefaults.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWheelEvent>

using namespace larkspire;

namespace {

// Fills the revenue and traffic pages with a probe that shows whether the pager tells it it is current.
class HomePageActivityProbeModule final : public FeatureModule {
public:
    QString name() const override { return QStringLiteral("HomePageActivityProbe"); }
    QList<FeatureHomePage> homePages() const override
    {
        return {probe(QStringLiteral("revenue")), probe(QStringLiteral("traffic"))};
    }

private:
    static FeatureHomePage probe(const QString& page)
    {
        // The lambda runs after probe() has returned, so it holds its own copy of the page name.
        return {page, [page] {
                    return NotchViewDescription {
                        QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/ActivePageProbe.qml")), nullptr,
                        {{QStringLiteral("page"), page}}};
                }};
    }
};

} // namespace

HomePageFixture::HomePageFixture()
{
    restart();
}

// Defaulted here because the header only forward-declares the types behind the unique_ptr members.
// Members are destroyed in reverse order, so the container goes before its data folder and its
// settings.
HomePageFixture::~HomePageFixture() = default;

void HomePageFixture::restart()
{
    // The container was built on *defaults_, so it has to be gone before that store is replaced on
    // the next line.
    container_.reset();
    defaults_ = std::make_unique<testing::InMemoryUserDefaults>();
    defaults_->setValue(QStringLiteral("settings.notch.gestures.mouseWheelSpeed"), QStringLiteral("fast"));
    FeatureModuleList modules;
    // Must stay first in the list: home() takes the front module and casts it.
    modules.push_back(std::make_unique<HomePageFeatureModule>());
    modules.push_back(std::make_unique<DeveloperToolsFeatureModule>());
    modules.push_back(std::make_unique<HomePageActivityProbeModule>());
    container_ = std::make_unique<AppContainer>(
        *defaults_, true, dataFolder_.file(QStringLiteral("history.sqlite")), std::move(modules));
    // The result is not used. The call comes before shownPage() is read, so a page shown in the
    // course of it counts as the starting page and not as a report.
    container_->notchEventCoordinator();
    reports_.clear();
    lastPage_ = shownPage();
    connect(&container_->notchViewModel(), &NotchViewModel::displayChanged, this, [this] {
        // The page the home pages were installed on is no report.
        if (const QString page = shownPage(); !page.isEmpty() && page != lastPage_) {
            // An empty lastPage_ means no page has been seen yet, so the first one is remembered
            // but not reported. Starting from empty, revenue, traffic, other content, traffic,
            // revenue gives the reports traffic, revenue: other content reads as an empty page and
            // is skipped, and coming back to the same page adds nothing.
            if (!lastPage_.isEmpty()) {
                reports_.append(page);
            }
            lastPage_ = page;
        }
        // Sent even when the page stayed the same, because isExpanded, isSettled and isCustomizing
        // are notified by this signal too.
        Q_EMIT changed();
    });
    // The pager and the indicator now belong to a new container, and their properties are notified
    // by reset() alone.
    Q_EMIT reset();
    Q_EMIT changed();
}

HomePageFeatureModule& HomePageFixture::home() const
{
    // A cast to a reference throws std::bad_cast when the front module is of another type, instead
    // of giving a null to go wrong later.
    return dynamic_cast<HomePageFeatureModule&>(*container_->features().modules().front());
}

HomePagePager* HomePageFixture::pager() const
{
    return home().pager();
}

HomePagePageIndicator* HomePageFixture::indicator() const
{
    return home().indicator();
}

HomeCustomizeModel* HomePageFixture::customization() const
{
    return home().handler()->customization();
}

QString HomePageFixture::shownPage() const
{
    // The cast gives null both when there is no live activity and when it is something other than
    // the home pages, so both cases read as an empty string.
    const auto* content = dynamic_cast<const HomePageNotchContent*>(
        container_->notchViewModel().notchModel().liveActivityContent.get());
    return content != nullptr ? rawValue(content->page()) : QString();
}

QStringList HomePageFixture::storedOrder() const
{
    return homePageRawValues(container_->settingsViewModel().homePage().homePageOrder.value());
}

QStringList HomePageFixture::storedDisabled() const
{
    return homePageRawValues(container_->settingsViewModel().homePage().homePageDisabled.value());
}

bool HomePageFixture::isExpanded() const
{
    return container_->notchViewModel().notchModel().isLiveActivityExpanded;
}

bool HomePageFixture::isSettled() const
{
    return !container_->notchViewModel().engine().isProcessingQueue();
}

bool HomePageFixture::isCustomizing() const
{
    return container_->notchViewModel().isLiveActivityInstalled(HomeCustomizeNotchContent::contentID);
}

void HomePageFixture::expandHomePages()
{
    // Enters at the handler's own hover entry, so no pointer has to be moved.
    home().handler()->handleIdleHover();
}

void HomePageFixture::setIndicatorEnabled(bool enabled)
{
    container_->settingsViewModel().homePage().isHomePagePageIndicatorEnabled.set(enabled);
}

void HomePageFixture::setVerticalPaging(bool vertical)
{
    container_->settingsViewModel().homePage().homePageScrollAxis.set(
        vertical ? HomePageScrollAxis::vertical : HomePageScrollAxis::horizontal);
}

void HomePageFixture::setDisabledPages(const QStringList& pages)
{
    container_->settingsViewModel().homePage().homePageDisabled.set(homePagesFromRawValues(pages));
}

void HomePageFixture::requestCustomization()
{
    container_->notifications().post(QStringLiteral("LarkspireCustomizeHome"));
}

void HomePageFixture::turnWheel(QQuickItem* item, bool towardsTheUser)
{
    // The item must already be in a window, since its window maps the point and receives the
    // event.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // An angle of 120 is one step of a standard wheel, negative towards the user. The empty pixel
    // delta and the missing scroll phase make it look like a wheel and not a touchpad.
    QWheelEvent wheel(centre, item->window()->mapToGlobal(centre), QPoint(), QPoint(0, towardsTheUser ? -120 : 120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Event time is in milliseconds and made up, so turns lie a second apart however fast the test
    // runs: the first is stamped 2000, the next 3000. It runs on across restart() and so never
    // goes back.
    wheelTime_ += 1000;
    wheel.setTimestamp(wheelTime_);
    QCoreApplication::sendEvent(item->window(), &wheel);
}

void HomePageFixture::collapse()
{
    container_->notchViewModel().send(NotchState::collapseExpanded());
}
