#include "WeatherFeatureModule.h"
#include "Foundation/UtcZone.h"

#include "WeatherPresentation.h"
#include "WeatherViewModel.h"

#include "Core/FeatureServices/FeatureConstruction.h"
#include "Core/Settings/HomePageSettingsStore.h"
#include "Platform/InactiveDesktopWorkspace.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QNetworkAccessManager>
#include <QUuid>

#include <cmath>

namespace larkspire {

namespace {

// A timer that never fires, where the platform gives none.
class WeatherIdleTimer final : public SleepCountingTimer {
public:
    void start(double, std::function<void()>) override { }
    void cancel() override { }
};

} // namespace

WeatherFeatureModule::WeatherFeatureModule(std::function<WeatherPlatform()> makePlatform)
    : makePlatform_(std::move(makePlatform))
{
}

WeatherFeatureModule::~WeatherFeatureModule() = default;

QVariantMap WeatherFeatureModule::defaultValues() const
{
    return {{QStringLiteral("weather.fahrenheit"), false}};
}

std::optional<FeatureHomePage> WeatherFeatureModule::homePage() const
{
    return FeatureHomePage {
        QStringLiteral("weather"), [this] {
            // The view model is fetched when the page is made, not when it is declared, so the
            // page must be made after build() to get one.
            return NotchViewDescription {
                QmlModuleImports::url(qmlModule(), QStringLiteral("Views/WeatherView.qml")), viewModel_.get(), {}};
        }};
}

void WeatherFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(
        QStringLiteral("weatherViewModel"), [this](FeatureEnvironment& environment) { build(environment); });
}

// Each call draws a new id, even for an unchanged reading. The content hash uses the rounded
// temperature, so 19.6 and 20.4 both give 20 and, with the same city and condition, an equal hash.
CandidateEvent WeatherFeatureModule::candidate(const WeatherSnapshot& snapshot, const QDateTime& now)
{
    constexpr double weatherSuggestionPriority = 10;
    CandidateEvent event;
    event.id = QUuid::createUuid();
    event.module = ModuleID::weather;
    event.kind = EventKind::observation;
    event.createdAt = now;
    // The snapshot's expiry is in seconds and Qt wants milliseconds, so 1.5 becomes 1500.
    event.expiresAt = QDateTime::fromMSecsSinceEpoch(qint64(snapshot.expiresAt * 1000), utcZone());
    event.deterministicPriority = weatherSuggestionPriority;
    // The letter C is fixed and the weather.fahrenheit setting isn't consulted, so the title stays
    // in Celsius.
    event.title = snapshot.city + u" \u00b7 " + WeatherPresentation::temperature(snapshot.temperatureC, false) + u'C';
    event.detail = snapshot.condition;
    // The Smart cache tells showings apart by it.
    event.contentHash = u"weather." + snapshot.city + u'.' + QString::number(std::llround(snapshot.temperatureC)) + u'.'
        + snapshot.condition;
    return event;
}

void WeatherFeatureModule::build(FeatureEnvironment& environment)
{
    // UI test runs skip the real platform and get the substitutes below.
    if (makePlatform_ && !environment.isRunningUITests) {
        platform_ = makePlatform_();
    }
    // Must precede the view model's construction, which dereferences loopTimer.
    if (!platform_.loopTimer) {
        platform_.loopTimer = std::make_unique<WeatherIdleTimer>();
    }
    if (!platform_.workspace) {
        platform_.workspace = std::make_unique<InactiveDesktopWorkspace>();
    }
    viewModel_ = std::make_unique<WeatherViewModel>(WeatherViewModel::Dependencies {
        .defaults = environment.defaults,
        .network = [this]() -> QNetworkAccessManager& { return network_.get(); },
        .scheduler = environment.scheduler,
        .loopTimer = *platform_.loopTimer,
    });
    // The opener holds a plain pointer; platform_ keeps ownership, so the workspace must not be
    // replaced while the view model can still call it.
    viewModel_->setProviderOpener(
        [workspace = platform_.workspace.get()](const QUrl& url) { workspace->openURL(url); });
    // The handler captures these pointers rather than the environment itself, so the objects they
    // point to must live as long as updates can arrive.
    SettingsViewModel* settings = environment.settings;
    FeatureServiceRegistry* services = &environment.services;
    Scheduler* scheduler = &environment.scheduler;
    viewModel_->onUpdate = [settings, services, scheduler](const std::optional<WeatherSnapshot>& snapshot) {
        // Looked up on each update, so a candidates service that is set after build() is still
        // picked up.
        if (!services->candidates) {
            return;
        }
        // A missing snapshot, missing settings or a switched-off notch option all lead to removal,
        // so an old suggestion doesn't linger.
        if (snapshot && settings && settings->homePage().isWeatherInNotchEnabled.value()) {
            services->candidates->submit(candidate(*snapshot, scheduler->wallNow()));
        } else {
            services->candidates->remove(ModuleID::weather);
        }
    };
    // The services get a plain pointer; this module remains the owner.
    environment.services.weather = viewModel_.get();
}

} // namespace larkspire
