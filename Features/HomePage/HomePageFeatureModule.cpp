/*
 * Builds the home page objects in stages and connects them to the notch. The construction step
 * stores the settings and makes the actions, pager and indicator; the handlers phase makes the
 * events handler from the pager and the settings; the settings observation then drives that
 * handler. Each stage uses pointers set by the one before, so they have to run in this order.
 * Requests reach the handler through lambdas registered with the coordinator.
 */
#include "HomePageFeatureModule.h"

#include "HomePageNotchContent.h"
#include "HomePagePageIndicator.h"
#include "HomePagePager.h"
#include "HomePageSettingsActions.h"
#include "NotchHomePageEventsHandler.h"

#include "Core/Events/NotchFeatureWiring.h"
#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

namespace {

const QString homeStep = QStringLiteral("homePage");

} // namespace

// The constructor and destructor are defined here because the unique_ptr members need complete
// types, which the header only forward-declares.
HomePageFeatureModule::HomePageFeatureModule() = default;

HomePageFeatureModule::~HomePageFeatureModule() = default;

QVariantMap HomePageFeatureModule::pageProperties() const
{
    // Until the construction step has run both values are null object pointers, but the keys are
    // present either way.
    return {{QStringLiteral("store"), QVariant::fromValue<QObject*>(settings_ ? &settings_->homePage() : nullptr)},
        {QStringLiteral("actions"), QVariant::fromValue<QObject*>(actions_.get())}};
}

std::optional<FeatureSettingsPage> HomePageFeatureModule::settingsPage() const
{
    // The properties are a callback, so they are read when asked for and can pick up objects built
    // after this description was made. It captures the module, which must outlive it.
    return FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.section.homePage.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/HomePageSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::homePage,
        .properties = [this] { return pageProperties(); },
        .place = QString(),
        .windowModels = {},
    };
}

QList<FeatureSettingsPage> HomePageFeatureModule::settingsSubPages() const
{
    // Shares the store, actions and reset group with the main page; only the title, view and place
    // differ.
    return {FeatureSettingsPage {
        .titleKey = QStringLiteral("settings.homePage.pages.title"),
        .page = QmlModuleImports::url(qmlModule(), QStringLiteral("Views/HomePagePagesSettingsView.qml")),
        .resetGroup = SettingsViewModel::ResetGroup::homePage,
        .properties = [this] { return pageProperties(); },
        .place = QStringLiteral("homePagePages"),
        .windowModels = {},
    }};
}

void HomePageFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    // This only registers the step; the members stay null until the construction runs it.
    construction.add(homeStep, [this](FeatureEnvironment& environment) {
        settings_ = environment.settings;
        actions_ = std::make_unique<HomePageSettingsActions>(environment.notifications);
        NotchViewModel& notch = environment.notchViewModel();
        // The pager must exist before the wiring runs, since the handlers phase dereferences it.
        pager_ = std::make_unique<HomePagePager>(
            notch, *settings_, environment.homePages, environment.services.fileTrayHoldsFiles);
        indicator_ = std::make_unique<HomePagePageIndicator>(notch, *settings_);
        // The module keeps ownership of the indicator; the accessory is only given a pointer to
        // it.
        environment.services.notchAccessory
            = {QmlModuleImports::url(qmlModule(), QStringLiteral("Views/HomePagePageIndicatorView.qml")),
                indicator_.get(), {}};
    });
}

void HomePageFeatureModule::declareNotchWiring(NotchFeatureWiring& wiring)
{
    using Request = NotchEventCoordinator::Request;
    wiring.add(NotchFeatureWiring::Phase::handlers, homeStep, [this](NotchEventCoordinator& coordinator) {
        NotchViewModel& notch = coordinator.notchViewModel();
        HomePageSettingsStore& home = settings_->homePage();
        handler_ = std::make_unique<NotchHomePageEventsHandler>(notch, home, *pager_, coordinator.scheduler());
        // The lambdas below hold references to the handler, the notch and the store, so these must
        // stay alive as long as requests can arrive.
        NotchHomePageEventsHandler& handler = *handler_;
        // Reads the setting at each request, so switching it takes effect without wiring again.
        const auto isOn = [&home] { return home.isHomePageLiveActivityEnabled.value(); };
        // Not gated by the setting: an explicit request shows the home pages even when the live
        // activity is off. The show event goes first, so that the activity is there to expand.
        coordinator.setRequestHandler(Request::showHomePages, [&handler, &notch] {
            handler.handleHomePage(HomePageEvent::show);
            notch.expandActiveLiveActivity(HomePageNotchContent::contentID);
        });
        // Shows the activity without asking the notch to expand it, and does nothing while the
        // setting is off.
        coordinator.setRequestHandler(Request::installHomePages, [&handler, isOn] {
            if (isOn()) {
                handler.handleHomePage(HomePageEvent::show);
            }
        });
        // Gated as a whole: with the setting off, the notch is not asked to expand either.
        coordinator.setRequestHandler(Request::openHome, [&handler, &notch, isOn] {
            if (isOn()) {
                handler.handleHomePage(HomePageEvent::show);
                notch.switchExpanded(HomePageNotchContent::contentID);
            }
        });
        // Names the file shelf as the page to open on, and like showHomePages ignores the setting.
        coordinator.setRequestHandler(Request::showFileShelfPage, [&handler, &notch] {
            handler.handleHomePage(HomePageEvent::show, HomePages::fileShelf);
            notch.switchExpanded(HomePageNotchContent::contentID);
        });
        coordinator.setRequestHandler(Request::idleHover, [&handler, isOn] {
            if (isOn()) {
                handler.handleIdleHover();
            }
        });
        coordinator.setRequestHandler(Request::customizeHome, [&handler] { handler.startCustomizing(); });
        // Takes the page from the caller and leaves the expanded state alone; the setting is not
        // checked here.
        coordinator.setHomePageHandler(
            [&handler](HomePages page) { handler.handleHomePage(HomePageEvent::show, page); });
    });
    // Needs the handlers phase to have run, because the callback dereferences handler_, which is
    // made there.
    wiring.add(NotchFeatureWiring::Phase::settingsObservations, homeStep, [this](NotchEventCoordinator& coordinator) {
        NotchViewModel& notch = coordinator.notchViewModel();
        // The current value comes first: the home pages are installed from the start.
        coordinator.routeUngated(settings_->homePage().isHomePageLiveActivityEnabled, [this, &notch](bool isOn) {
            if (isOn) {
                handler_->handleHomePage(HomePageEvent::show);
            } else {
                // All home page contents share one ID, so this hides the activity whichever page
                // it is on.
                notch.send(NotchState::hideLiveActivity(HomePageNotchContent::contentID));
            }
        });
    });
}

} // namespace larkspire
