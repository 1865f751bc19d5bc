/*
 * Covers the weather feature from its data to its page. Table tests check the snapshot's validity
 * and decoding, the texts and symbols made from it, the candidate event, and the view model's
 * rules for addresses and waits. WeatherServerTest then runs the view model against a local HTTPS
 * server where the city's name picks the answer: a test sets a city, forces a refresh, waits for
 * loading to end and reads the snapshot, error text and next attempt. The page tests read the same
 * state through named QML items. BootClockTimer and the weather symbol have a test each.
 */
#include "Features/Weather/WeatherFeatureModule.h"
#include "Features/Weather/WeatherPresentation.h"
#include "Features/Weather/WeatherSnapshot.h"
#include "Features/Weather/WeatherViewModel.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/Linux/BootClockTimer.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/HttpsTestServer.h"
#include "Support/InMemoryUserDefaults.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace larkspire {
namespace {

// A fixed present, in seconds since the epoch. The validity check takes the time as an argument,
// so the bounds can be tried to the second without a real clock.
constexpr double weatherTestNow = 1'800'000'000;

// Valid at weatherTestNow with room to spare on each side, so that in the table below the one
// change made decides the result. It expires 630 s after it was fetched, well inside the hour
// allowed.
WeatherSnapshot validSnapshot()
{
    WeatherSnapshot snapshot;
    snapshot.city = QStringLiteral("Lisbon");
    snapshot.country = QStringLiteral("Portugal");
    snapshot.temperatureC = 21;
    snapshot.feelsLikeC = 20;
    snapshot.humidity = 60;
    snapshot.windKph = 10;
    snapshot.condition = QStringLiteral("Sunny");
    snapshot.observedAt = weatherTestNow - 60;
    snapshot.fetchedAt = weatherTestNow - 30;
    snapshot.expiresAt = weatherTestNow + 600;
    snapshot.days = {{QStringLiteral("2025-03-03"), 10, 20, QStringLiteral("Sunny")}};
    return snapshot;
}

TEST(WeatherSnapshotTest, EveryRuleOfValidityHoldsAtItsBounds)
{
    using Change = std::function<void(WeatherSnapshot&)>;
    // NaN compares false with every number, so a range check that only looks for values too low or
    // too high would let it through. The table makes sure that it is refused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Expiry must lie after now and at most 3600 s after fetching. With fetchedAt at now - 30,
    // fetchedAt + 3600 is now + 3570, still ahead, so only the one second more in the next row
    // fails. A snapshot fetched 301 s ahead still expires 299 s after that, so it is the lead
    // alone that refuses it.
    const std::initializer_list<std::tuple<const char*, Change, bool>> cases {
        {"valid", [](WeatherSnapshot&) {}, true},
        {"expires now", [](WeatherSnapshot& s) { s.expiresAt = weatherTestNow; }, false},
        {"expires a second later", [](WeatherSnapshot& s) { s.expiresAt = weatherTestNow + 1; }, true},
        {"an hour after fetching", [](WeatherSnapshot& s) { s.expiresAt = s.fetchedAt + 3600; }, true},
        {"past an hour after fetching", [](WeatherSnapshot& s) { s.expiresAt = s.fetchedAt + 3601; }, false},
        {"observed an hour ago", [](WeatherSnapshot& s) { s.observedAt = weatherTestNow - 3600; }, true},
        {"observed too long ago", [](WeatherSnapshot& s) { s.observedAt = weatherTestNow - 3601; }, false},
        {"observed too far ahead", [](WeatherSnapshot& s) { s.observedAt = weatherTestNow + 301; }, false},
        {"fetched too far ahead", [](WeatherSnapshot& s) { s.fetchedAt = weatherTestNow + 301; }, false},
        {"humidity 100, wind 0",
            [](WeatherSnapshot& s) {
                // Both ends count as valid: full humidity and no wind are ordinary readings, while
                // 100.5 and -0.1 just past them are refused.
                s.humidity = 100;
                s.windKph = 0;
            },
            true},
        {"humidity 100.5", [](WeatherSnapshot& s) { s.humidity = 100.5; }, false},
        {"wind -0.1", [](WeatherSnapshot& s) { s.windKph = -0.1; }, false},
        {"-100 and 120",
            [](WeatherSnapshot& s) {
                // The measured and the felt temperature share the range from -100 to 120, ends
                // included; the two rows that follow step a tenth past it, one on each field.
                s.temperatureC = -100;
                s.feelsLikeC = 120;
            },
            true},
        {"-100.1", [](WeatherSnapshot& s) { s.temperatureC = -100.1; }, false},
        {"120.1", [](WeatherSnapshot& s) { s.feelsLikeC = 120.1; }, false},
        {"not a number", [nan](WeatherSnapshot& s) { s.humidity = nan; }, false},
        {"equal minimum and maximum", [](WeatherSnapshot& s) { s.days[0].minimumC = s.days[0].maximumC; }, true},
        {"lower maximum", [](WeatherSnapshot& s) { s.days[0].maximumC = s.days[0].minimumC - 1; }, false},
        {"empty country", [](WeatherSnapshot& s) { s.country.clear(); }, false},
        {"empty condition, no date",
            [](WeatherSnapshot& s) {
                // An empty condition is allowed, unlike an empty country, and a day's date is not
                // checked to be one. Code that shows a date must therefore cope with text such as
                // this; weekday does so by giving it back unchanged.
                s.condition.clear();
                s.days[0].date = QStringLiteral("x");
            },
            true},
        {"city of 160", [](WeatherSnapshot& s) { s.city = QString(160, u'a'); }, true},
        {"city of 161", [](WeatherSnapshot& s) { s.city = QString(161, u'a'); }, false},
        {"no days", [](WeatherSnapshot& s) { s.days.clear(); }, false},
        {"four days", [](WeatherSnapshot& s) { s.days = QList<WeatherSnapshot::Day>(4, s.days[0]); }, false},
        {"three days", [](WeatherSnapshot& s) { s.days = QList<WeatherSnapshot::Day>(3, s.days[0]); }, true},
    };
    for (const auto& [name, change, isValid] : cases) {
        // A new copy for each row, so that one row's change does not carry over to the next.
        WeatherSnapshot snapshot = validSnapshot();
        change(snapshot);
        EXPECT_EQ(snapshot.isValid(weatherTestNow), isValid) << name;
    }
}

TEST(WeatherSnapshotTest, DecodingRequiresEveryKeyWithItsType)
{
    // The unknown key extra is accepted. The times 1, 2 and 3 are long past, yet they decode:
    // decoding looks at keys and types only, and whether the values make sense is left to isValid.
    const QByteArray body = R"({"city":"Lisbon","country":"PT","temperatureC":21,"feelsLikeC":20.5,"humidity":60,
        "windKph":10,"condition":"Sunny","observedAt":1,"fetchedAt":2,"expiresAt":3,"extra":true,
        "days":[{"date":"2025-03-03","minimumC":10,"maximumC":20,"condition":"Sunny"}]})";
    const std::optional<WeatherSnapshot> decoded = WeatherSnapshot::decode(body);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->feelsLikeC, 20.5);
    EXPECT_EQ(decoded->days.size(), 1);
    // Each pair does one kind of damage: a string or null for a number, a missing key, a null
    // inside a day, and a day that is no object. The first text must match the body letter for
    // letter, or the body stays whole, decodes and fails the check.
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>> {
             {"\"temperatureC\":21", "\"temperatureC\":\"21\""}, {"\"temperatureC\":21", "\"temperatureC\":null"},
             {"\"city\":\"Lisbon\",", ""}, {"\"minimumC\":10", "\"minimumC\":null"}, {"[{", "[1,{"}}) {
        QByteArray changed = body;
        changed.replace(from, to);
        EXPECT_FALSE(WeatherSnapshot::decode(changed)) << to;
    }
    // Proper JSON, but an array where an object is needed.
    EXPECT_FALSE(WeatherSnapshot::decode("[]"));
    EXPECT_FALSE(WeatherSnapshot::decode("not json"));
}

TEST(WeatherPresentationTest, TemperaturesSymbolsAndDayLabels)
{
    // Halves round away from zero, so 14.5 gives 15° and -0.5 gives -1°, and -0.4 gives 0° without
    // a minus sign. Fahrenheit is converted before rounding: 20 × 9 / 5 + 32 = 68.
    for (const auto& [celsius, fahrenheit, text] :
        std::initializer_list<std::tuple<double, bool, const char*>> {{14.5, false, "15°"}, {-0.4, false, "0°"},
            {-0.5, false, "-1°"}, {21.5, false, "22°"}, {20, true, "68°"}, {-40, true, "-40°"}}) {
        EXPECT_EQ(WeatherPresentation::temperature(celsius, fahrenheit), QString::fromUtf8(text)) << celsius;
    }
    // Several words can match one condition, so the order of the rules counts: thunder wins over
    // rain, ice pellets over rain, and partly cloudy over cloudy. Case is ignored, and an empty
    // condition falls through to the sun.
    for (const auto& [condition, symbol] : std::initializer_list<std::pair<const char*, const char*>> {
             {"Patchy light rain with thunder", "cloud.bolt.rain.fill"}, {"Light sleet showers", "cloud.snow.fill"},
             {"Moderate or heavy rain with ice pellets", "cloud.snow.fill"}, {"Freezing fog", "cloud.fog.fill"},
             {"PARTLY CLOUDY", "cloud.sun.fill"}, {"Overcast", "cloud.fill"}, {"Cloudy", "cloud.fill"},
             {"Sunny", "sun.max.fill"}, {"Clear", "sun.max.fill"}, {"", "sun.max.fill"}}) {
        EXPECT_EQ(WeatherPresentation::symbol(QString::fromUtf8(condition)), QString::fromLatin1(symbol)) << condition;
    }
    // The weekday's name comes from the default locale, so it is fixed here for Mon to hold on a
    // machine set to another language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(WeatherPresentation::weekday(QStringLiteral("2025-03-03")), QStringLiteral("Mon"));
    EXPECT_EQ(WeatherPresentation::weekday(QStringLiteral("tomorrow")), QStringLiteral("tomorrow"));
    // The temperature is rounded but the other two are cut: 12.2°C is 53.96°F and shows as 54°,
    // while 64.9% shows as 64% and 12.99 km/h as 12.
    EXPECT_EQ(WeatherPresentation::conditions(12.2, 64.9, 12.99, true), QStringLiteral("Feels 54° · 64% · 12 km/h"));
}

TEST(WeatherCandidateTest, TheSuggestionNamesTheCityAndTheRoundedCelsius)
{
    struct Row {
        const char* city;
        double celsius;
        const char* condition;
        const char* title;
        const char* contentHash;
    };
    // The hash uses the rounded degrees, so 12.5 and 13.2 in Paris under the same clouds share one
    // hash, and only a change that shows in the title or the condition makes a new one. Halves
    // round away from zero here too: -2.5 becomes -3.
    const Row rows[] = {
        {"Paris", 12.5, "Cloudy", "Paris · 13°C", "weather.Paris.13.Cloudy"},
        {"Oslo", -2.5, "Snow", "Oslo · -3°C", "weather.Oslo.-3.Snow"},
        {"Lima", 19.4, "Clear", "Lima · 19°C", "weather.Lima.19.Clear"},
    };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Row& row : rows) {
        WeatherSnapshot snapshot;
        snapshot.city = QString::fromUtf8(row.city);
        snapshot.temperatureC = row.celsius;
        snapshot.condition = QString::fromUtf8(row.condition);
        // The snapshot counts in seconds since the epoch, as a double; this one runs out 15
        // minutes after the time given to candidate.
        snapshot.expiresAt = double(now.toSecsSinceEpoch() + 900);
        const CandidateEvent candidate = WeatherFeatureModule::candidate(snapshot, now);
        EXPECT_EQ(candidate.title, QString::fromUtf8(row.title));
        EXPECT_EQ(candidate.contentHash, QString::fromUtf8(row.contentHash));
        EXPECT_EQ(candidate.detail, snapshot.condition);
        // The same for each row: neither the cold nor the snow raises the priority of a weather
        // suggestion.
        EXPECT_EQ(candidate.deterministicPriority, 10);
        EXPECT_EQ(candidate.overrideClass, OverrideClass::low);
        EXPECT_EQ(candidate.kind, EventKind::observation);
        EXPECT_FALSE(candidate.action.has_value());
    }
}

TEST(WeatherViewModelRulesTest, AddressesRetryAfterValuesAndBackOff)
{
    // A bare host gets https and the path. The city is escaped as UTF-8, and its ampersand as %26,
    // since a plain one would end the city and begin another query item.
    EXPECT_EQ(WeatherViewModel::endpointURL(QStringLiteral("api.example.org"), QStringLiteral("São Paulo & Co")),
        QUrl(QStringLiteral("https://api.example.org/v1/weather?city=S%C3%A3o%20Paulo%20%26%20Co")));
    // A full https address keeps its port, and its closing slash does not double the one that
    // begins the path.
    EXPECT_EQ(
        WeatherViewModel::endpointURL(QStringLiteral("https://api.example.org:8443/"), QStringLiteral("x"))->toString(),
        QStringLiteral("https://api.example.org:8443/v1/weather?city=x"));
    // Only an https origin is taken: blank text, another scheme, a user name, a path or a query
    // gives no address at all. Plain http is refused rather than turned into https.
    for (const char* refused : {"", "  ", "http://api.example.org", "https://user@api.example.org",
             "https://api.example.org/path", "https://api.example.org?q=1", "ftp://api.example.org"}) {
        EXPECT_EQ(WeatherViewModel::endpointURL(QString::fromLatin1(refused), QStringLiteral("x")), std::nullopt)
            << refused;
    }
    // Blanks and tabs around the number are dropped. The date form, which HTTP also allows, gives
    // no value, and neither does nan, though Qt's own conversion reads it as a number.
    EXPECT_EQ(WeatherViewModel::retryAfterSeconds(" 120 "), 120);
    EXPECT_EQ(WeatherViewModel::retryAfterSeconds("\t30"), 30);
    EXPECT_EQ(WeatherViewModel::retryAfterSeconds("Wed, 21 Oct 2026 07:28:00 GMT"), std::nullopt);
    EXPECT_EQ(WeatherViewModel::retryAfterSeconds("nan"), std::nullopt);
    EXPECT_EQ(WeatherViewModel::retryAfterSeconds(""), std::nullopt);
    // The wait starts at 60 s and doubles with each failure in a row: the sixth gives 60 × 32 =
    // 1920. The seventh would give 3840 and is held at the hour.
    const std::initializer_list<std::pair<int, double>> waits {
        {1, 60}, {2, 120}, {3, 240}, {4, 480}, {5, 960}, {6, 1920}, {7, 3600}, {8, 3600}};
    for (const auto& [failures, wait] : waits) {
        EXPECT_EQ(WeatherViewModel::backoff(failures), wait) << failures;
    }
}

TEST(BootClockTimerTest, AWaitEndsOnceAndACancelledOneNever)
{
    BootClockTimer timer;
    int fired = 0;
    timer.start(0.05, [&fired] { ++fired; });
    // The 5000 ms only bound a slow machine; the wait returns as soon as the timer has fired.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 5000));
    // Started and cancelled with no event loop turn between, so the timer has no chance to fire
    // before the cancel.
    timer.start(0.05, [&fired] { ++fired; });
    timer.cancel();
    // A wait on the same clock that ends after the cancelled one would have: once it has ended and what
    // came due with it has run, the cancelled one would have fired.
    BootClockTimer later;
    bool hasLaterEnded = false;
    later.start(0.1, [&hasLaterEnded] { hasLaterEnded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasLaterEnded; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
}

// A loop timer that only records its waits.
class RecordingLoopTimer final : public SleepCountingTimer {
public:
    void start(double seconds, std::function<void()> fired) override
    {
        // The callback is kept but not run, so the model's loop takes its first turn and then
        // stands still, whatever the real time.
        waits.push_back(seconds);
        next = std::move(fired);
    }
    void cancel() override { next = nullptr; }
    std::vector<double> waits;
    std::function<void()> next;
};

// The weather view model against weather_server.py over HTTPS with a CA of the test's own.
class WeatherServerTest : public ::testing::Test {
protected:
    // One server process serves the whole suite. Each test first asserts that the port is above 0,
    // because a server that did not start would otherwise show up only as odd network failures.
    static void SetUpTestSuite()
    {
        server = new testing::HttpsTestServer(QStringLiteral(LARKSPIRE_WEATHER_SERVER));
        port = server->port();
    }
    // Runs after the last fixture is gone. It must, since each fixture reads the server's
    // authority when it sets the trust.
    static void TearDownTestSuite() { delete server; }

    WeatherServerTest()
    {
        trust(true);
        // The model is a member and so already exists here; it reads the host when it needs an
        // address, not when it is made. The host has no scheme, and endpointURL puts https in
        // front.
        defaults.setValue(QStringLiteral("settings.smart.apiHost"), QStringLiteral("127.0.0.1:%1").arg(port));
        model.onUpdate = [this](const std::optional<WeatherSnapshot>& snapshot) { updates.push_back(snapshot); };
    }
    // The default TLS configuration is shared by the whole process, so it is put back for the
    // tests that follow.
    ~WeatherServerTest() override { trust(false); }

    // Test-only trust: the server's CA joins the default configuration.
    static void trust(bool isTrusted)
    {
        testing::HttpsTestServer::trust(isTrusted ? server->authority() : QList<QSslCertificate>());
    }
    // Every request ends by the model's own transfer limit at the latest: a
    // wait no longer than that limit fails whenever a loaded machine lets the
    // limit, rather than the answer, end a request.
    static constexpr int requestEndMilliseconds = int((WeatherViewModel::longestTransferSeconds + 30) * 1000);
    // Sets the city and waits for the forced request to end.
    void fetch(const QString& city)
    {
        // The city comes first because a refresh asks for the city held at that moment.
        model.setCity(city);
        bool done = false;
        model.refresh(true, [&done] { done = true; });
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !model.loading(); }, requestEndMilliseconds))
            << city.toStdString();
    }
    // The page of a city whose answer stalls, given its model once made, as
    // the notch's content slot does.
    std::unique_ptr<QObject> makeStallingPage(QQmlEngine& engine)
    {
        QmlModuleImports::addTo(engine);
        QQmlComponent component(&engine,
            QmlModuleImports::url(
                QStringLiteral("Larkspire.Features.Weather"), QStringLiteral("Views/WeatherView.qml")));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        // Set before the page gets its model, because that is when the page sends its refresh on
        // show. Set later, the refresh would find no city and there would be no request to watch.
        model.setCity(QStringLiteral("stall"));
        std::unique_ptr<QObject> page(component.create());
        if (page != nullptr) {
            page->setProperty("model", QVariant::fromValue<QObject*>(&model));
        }
        return page;
    }
    double secondsToNextAttempt() const
    {
        // There must be a next attempt, as the optional is read unchecked; callers assert it first
        // or have just had a failure. A time already past gives a negative number.
        return double(QDateTime::currentDateTimeUtc().msecsTo(*model.nextAttemptAt())) / 1000.0;
    }

    static inline testing::HttpsTestServer* server = nullptr;
    static inline int port = 0;
    // This and the three members below are used by model, so they are declared before it and still
    // exist while it is destroyed.
    testing::InMemoryUserDefaults defaults;
    QNetworkAccessManager network;
    EventLoopScheduler scheduler;
    RecordingLoopTimer loopTimer;
    WeatherViewModel model {{defaults, [this]() -> QNetworkAccessManager& { return network; }, scheduler, loopTimer}};
    std::vector<std::optional<WeatherSnapshot>> updates;
};

TEST_F(WeatherServerTest, AValidAnswerIsHeldAndAnnouncedAndTheCityIsKept)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    // The blanks around the name are dropped before the city is sent and kept. The kept city is
    // what was asked for, ok, and not the Lisbon the answer names.
    fetch(QStringLiteral(" ok "));
    ASSERT_TRUE(model.snapshot());
    EXPECT_EQ(model.snapshot()->city, QStringLiteral("Lisbon"));
    EXPECT_EQ(model.errorText(), QString());
    EXPECT_EQ(defaults.value(QStringLiteral("weather.city")).toString(), QStringLiteral("ok"));
    ASSERT_FALSE(updates.empty());
    EXPECT_TRUE(updates.back().has_value());
    EXPECT_EQ(model.conditionsText(false), QStringLiteral("Feels 20° · 64% · 12 km/h"));

    // A held snapshot answers an unforced refresh; the loop's first turn sends nothing, then sleeps 60 s.
    model.start();
    EXPECT_EQ(loopTimer.waits, std::vector {60.0});
    EXPECT_FALSE(model.loading());
    const auto candidate = WeatherFeatureModule::candidate(*model.snapshot(), QDateTime::currentDateTimeUtc());
    EXPECT_EQ(candidate.module, ModuleID::weather);
    EXPECT_EQ(candidate.title, QStringLiteral("Lisbon · 22°C"));
    // The expiry passes from the snapshot to the candidate, cut to whole seconds, so the
    // suggestion ends with the data behind it.
    EXPECT_EQ(candidate.expiresAt->toSecsSinceEpoch(), qint64(model.snapshot()->expiresAt));
}

TEST_F(WeatherServerTest, ThePageShowsTheSnapshotOrTheEditorWithTheError)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    // Connected before the component is made, so that warnings from loading, from the time without
    // a model and from later changes are all collected for the check at the end.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    QQmlComponent component(&engine,
        QmlModuleImports::url(QStringLiteral("Larkspire.Features.Weather"), QStringLiteral("Views/WeatherView.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> page(component.create());
    ASSERT_NE(page, nullptr);
    // As the notch's content slot does: the model after the page is made.
    page->setProperty("model", QVariant::fromValue<QObject*>(&model));
    // An item that exists but is hidden, or sits inside a hidden parent, counts as not shown.
    auto shown = [&page](const char* name) {
        const auto* item = page->findChild<QQuickItem*>(QString::fromLatin1(name));
        return item != nullptr && item->isVisible();
    };
    auto text = [&page](const char* name) {
        const QObject* item = page->findChild<QObject*>(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    };
    // With no city and no snapshot the page opens with the editor.
    EXPECT_TRUE(shown("weatherCityEditor"));
    // The fine print's link is as wide as its text, so that, centred, it stays inside the page.
    const auto* link = page->findChild<QQuickItem*>(QStringLiteral("weatherDetailsLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_GT(link->width(), 100);

    fetch(QStringLiteral("ok"));
    ASSERT_TRUE(shown("weatherSnapshotLayout"));
    EXPECT_EQ(text("weatherTemperature"), QStringLiteral("22°"));
    EXPECT_EQ(text("weatherConditions"), QStringLiteral("Feels 20° · 64% · 12 km/h"));
    // The refresh button's "Updated" time is to the minute, also where the locale's short form has seconds.
    const QLocale locale;
    // The earlier default is held in locale and put back after the check, so the labels read
    // further down are not affected.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(model.observedTimeText()).hasMatch())
        << model.observedTimeText().toStdString();
    QLocale::setDefault(locale);
    // A repeated tile is an item of the row, not a child object of the page.
    std::function<const QQuickItem*(const QQuickItem*)> tile = [&tile](const QQuickItem* item) -> const QQuickItem* {
        if (item->objectName() == QLatin1StringView("weatherDay0")) {
            return item;
        }
        // Searches depth first through the visual children. The function is a std::function,
        // captured by reference, because a lambda has no name by which to call itself.
        for (const QQuickItem* child : item->childItems()) {
            if (const QQuickItem* found = tile(child)) {
                return found;
            }
        }
        return nullptr;
    };
    const QQuickItem* today = tile(qobject_cast<QQuickItem*>(page.get()));
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->property("label").toString(), QStringLiteral("Today"));
    EXPECT_EQ(today->implicitHeight(), 36) << "as tall as its two lines, at least 36";
    // The footer's information and refresh symbols are plain, in its 11-point type.
    const QList<QQuickItem*> footerSymbols = page->findChildren<QQuickItem*>(QStringLiteral("weatherFooterSymbol"));
    ASSERT_EQ(footerSymbols.size(), 2);
    for (const QQuickItem* symbol : footerSymbols) {
        EXPECT_EQ(symbol->property("pointSize").toDouble(), 11);
        EXPECT_FALSE(symbol->property("semibold").toBool());
    }
    model.setFahrenheit(true);
    // Converted from the held Celsius and not from the 22° shown before: 22 would give 71.6 and
    // read 72°. The server's value thus lies from 21.5 up to just under 21.95. The page follows
    // the switch without a new request.
    EXPECT_EQ(text("weatherTemperature"), QStringLiteral("71°"));
    EXPECT_TRUE(defaults.value(QStringLiteral("weather.fahrenheit")).toBool());

    // The failure takes away the snapshot, so the page returns to the editor, now with the error
    // above nothing to cancel back to.
    fetch(QStringLiteral("status-500"));
    EXPECT_TRUE(shown("weatherCityEditor"));
    EXPECT_TRUE(shown("weatherError"));
    EXPECT_EQ(text("weatherError"), QStringLiteral("Weather unavailable. Check the city or try again later."));
    EXPECT_TRUE(shown("weatherRemoveButton"));
    EXPECT_FALSE(shown("weatherCancelButton")) << "no snapshot to go back to";
    // The message after << is evaluated only when the check fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
}

TEST_F(WeatherServerTest, ThePagesRefreshOnShowEndsWhenItLeavesAndTheRefreshButtonsRunsOn)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    QQmlEngine engine;
    std::unique_ptr<QObject> page = makeStallingPage(engine);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(model.loading()) << "shown: an unforced refresh";
    page->setProperty("isActive", false);
    // Left alone, a stalled request ends only after some 10 s, so an end within 5 s shows that
    // leaving the page cancelled it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.loading(); }, 5000)) << "left: its request ends";
    EXPECT_EQ(model.errorText(), QString()) << "a cancelled request reports nothing";

    page->setProperty("isActive", true);
    ASSERT_TRUE(model.loading()) << "shown again: refreshed again";
    page->setProperty("isActive", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.loading(); }, 5000));

    // Asked of the model directly, as the refresh button does. The page then comes and goes while
    // this request runs, and neither its leaving nor its destruction below may end a request it
    // did not start.
    model.refreshNow(true);
    ASSERT_TRUE(model.loading());
    page->setProperty("isActive", true);
    page->setProperty("isActive", false);
    EXPECT_TRUE(model.loading()) << "the refresh button's request is not the page's";
    page.reset();
    EXPECT_TRUE(model.loading());
}

TEST_F(WeatherServerTest, TheRefreshSymbolTurnsWhileLoadingAndStandsUprightAfter)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    QQmlEngine engine;
    std::unique_ptr<QObject> page = makeStallingPage(engine);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(model.loading());
    const auto* refresh = page->findChild<QQuickItem*>(QStringLiteral("weatherRefreshButton"));
    ASSERT_NE(refresh, nullptr);
    // More than 45 degrees can only come from an animation that really runs. The button is
    // disabled meanwhile, which keeps a second press from asking again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return refresh->rotation() > 45; }, 5000)) << "turning while loading";
    EXPECT_FALSE(refresh->isEnabled());
    page->setProperty("isActive", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.loading(); }, 5000));
    // Awaited rather than read at once, since the symbol may need a moment to come back upright.
    // Exactly 0 is required: a turn merely halted would leave it tilted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return refresh->rotation() == 0; }, 5000))
        << "still tilted by " << refresh->rotation() << " degrees";
    EXPECT_TRUE(refresh->isEnabled());
}

// Each weather symbol's parts in their own colours: sun yellow, clouds white, rain blue, fog grey.
TEST(WeatherSymbolTest, EachSymbolDrawsItsPartsInTheirOwnColours)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QQmlComponent component(&engine,
        QmlModuleImports::url(QStringLiteral("Larkspire.Features.Weather"), QStringLiteral("Views/WeatherSymbol.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    const QColor sun(QStringLiteral("#FFD60A"));
    const QColor cloud(Qt::white);
    const QColor rain(QStringLiteral("#0A84FF"));
    const QColor fog(QStringLiteral("#AEAEB2"));
    const struct {
        const char* symbol;
        QList<QColor> colours;
    } cases[] = {
        {"sun.max.fill", {sun}},
        {"cloud.fill", {cloud}},
        {"cloud.sun.fill", {sun, cloud}},
        {"cloud.rain.fill", {cloud, rain, rain}},
        {"cloud.bolt.rain.fill", {cloud, sun, rain}},
        {"cloud.snow.fill", {cloud, cloud, cloud}},
        {"cloud.fog.fill", {cloud, fog}},
    };
    for (const auto& each : cases) {
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            {{QStringLiteral("symbolName"), QString::fromLatin1(each.symbol)}, {QStringLiteral("pointSize"), 28}}));
        auto* symbol = qobject_cast<QQuickItem*>(object.get());
        ASSERT_NE(symbol, nullptr) << each.symbol;
        QList<QColor> drawn;
        // The parts come in the order they were added, and the list is compared in that order.
        // With equal z a later part is painted over an earlier one, so in cloud.sun.fill the sun
        // lies behind the cloud.
        for (const QQuickItem* part : symbol->childItems()) {
            // Only a part has a symbolName property; other children, such as plain containers,
            // give an invalid value and are passed over.
            if (part->property("symbolName").isValid()) {
                drawn << part->property("color").value<QColor>();
                EXPECT_FALSE(part->property("text").toString().isEmpty()) << each.symbol << ": a part without a glyph";
            }
        }
        EXPECT_EQ(drawn, each.colours) << each.symbol;
    }
}

TEST_F(WeatherServerTest, FailingAnswersDropTheSnapshotAndBackOff)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    struct Case {
        const char* city;
        const char* error;
        // Seconds until the next attempt. The 1e9 of an unknown city means more than thirty years,
        // so in practice the model waits for another city instead of asking again.
        double wait;
    };
    const char* unavailable = "Weather unavailable. Check the city or try again later.";
    // Even 201 and 204, successes in HTTP, count as failures. A requested wait may lengthen the
    // first back-off of 60 s but not shorten it, and a day is the most: 120 stays 120, 30 becomes
    // 60 and 100000 becomes 86400. A negative number or a date leaves the 60.
    const std::initializer_list<Case> cases {
        {"status-201", unavailable, 60},
        {"status-204", unavailable, 60},
        {"status-404", "We couldn't find that city. Check the spelling.", 1e9},
        {"status-422", "We couldn't find that city. Check the spelling.", 1e9},
        {"retry- 120 ", unavailable, 120},
        {"retry-30", unavailable, 60},
        {"retry-100000", unavailable, 86400},
        {"retry--5", unavailable, 60},
        {"retry-Wed, 21 Oct 2026 07:28:00 GMT", unavailable, 60},
        {"size-32769", unavailable, 60},
        {"endless", unavailable, 60},
        {"null", unavailable, 60},
        {"string", unavailable, 60},
        {"days-0", unavailable, 60},
        {"days-4", unavailable, 60},
    };
    for (const Case& entry : cases) {
        // A good answer first gives each row a snapshot to lose and ends the run of failures, so
        // that each wait is measured from the first back-off step.
        fetch(QStringLiteral("ok"));
        ASSERT_TRUE(model.snapshot()) << entry.city;
        fetch(QString::fromUtf8(entry.city));
        EXPECT_FALSE(model.snapshot()) << entry.city;
        EXPECT_EQ(model.errorText(), QString::fromUtf8(entry.error)) << entry.city;
        ASSERT_TRUE(model.nextAttemptAt()) << entry.city;
        if (entry.wait > 1e8) {
            EXPECT_GT(secondsToNextAttempt(), 1e9) << entry.city;
        } else {
            // The 5 s allow for the time between the failure and this reading.
            EXPECT_NEAR(secondsToNextAttempt(), entry.wait, 5) << entry.city;
        }
        // The loss is announced too: listeners get an empty snapshot and can withdraw what they
        // showed.
        EXPECT_FALSE(updates.back().has_value()) << entry.city;
    }
    // A body of exactly the limit is read to its end.
    fetch(QStringLiteral("size-32768"));
    EXPECT_TRUE(model.snapshot());
    // Failures in a row double the wait.
    model.setCity(QStringLiteral("status-500"));
    // The city is set once, outside the loop, as a new one starts the count afresh. The refreshes
    // are forced, so each is sent although the wait from the failure before has not run out.
    for (const double wait : {60.0, 120.0, 240.0}) {
        bool done = false;
        model.refresh(true, [&done] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !model.loading(); }, requestEndMilliseconds));
        EXPECT_NEAR(secondsToNextAttempt(), wait, 5);
    }
    // While backing off an unforced refresh sends nothing.
    bool done = false;
    // The completion is called before refresh returns, so a caller waiting for it is not left
    // hanging when no request is sent.
    model.refresh(false, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(model.loading());
}

TEST_F(WeatherServerTest, AStalledAnswerTimesOutAndAnUntrustedServerIsRefused)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    QElapsedTimer clock;
    clock.start();
    fetch(QStringLiteral("stall"));
    // A lower bound, a little under the 10 s without data: a connection that failed straight away
    // would give the same error text but not take this long.
    EXPECT_GE(clock.elapsed(), 9000);
    EXPECT_EQ(model.errorText(), QStringLiteral("Weather unavailable. Check the city or try again later."));

    trust(false);
    // A connection kept open from an earlier fetch would be used again without a new handshake,
    // and the certificate would not be looked at.
    network.clearConnectionCache();
    fetch(QStringLiteral("ok"));
    EXPECT_FALSE(model.snapshot()) << "a certificate no CA vouches for";
    EXPECT_FALSE(model.errorText().isEmpty());
}

TEST_F(WeatherServerTest, AFailingStatusEndsAtItsHeadAndATricklingBodyAtTheTransferLimit)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    // The limit made short, so that a body trickling for the server's 30 s outlasts it.
    WeatherViewModel limited {
        {defaults, [this]() -> QNetworkAccessManager& { return network; }, scheduler, loopTimer, 2}};
    struct Case {
        const char* city;
        const char* error;
        double wait;
    };
    const char* unavailable = "Weather unavailable. Check the city or try again later.";
    const char* notFound = "We couldn't find that city. Check the spelling.";
    // For a failing status the head decides, so an endless or trickling body changes neither the
    // error nor the wait. The last row has no failing status: its body is read, outlasts the 2 s
    // limit and fails as unavailable.
    const std::initializer_list<Case> cases {
        {"failing-404-endless", notFound, 1e9},
        {"failing-500-endless", unavailable, 120},
        {"failing-503-endless", unavailable, 120},
        {"failing-404-trickle", notFound, 1e9},
        {"failing-500-trickle", unavailable, 120},
        {"failing-503-trickle", unavailable, 120},
        {"trickle", unavailable, 60},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.city);
        limited.setCity(QString::fromUtf8(entry.city));
        bool done = false;
        limited.refresh(true, [&done] { done = true; });
        // Well before the 10 s without data, and before the server's 30 s of body.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && !limited.loading(); }, 8000));
        EXPECT_EQ(limited.errorText(), QString::fromUtf8(entry.error));
        ASSERT_TRUE(limited.nextAttemptAt());
        // Worked out here because secondsToNextAttempt reads the fixture's model, not this one.
        const double wait = double(QDateTime::currentDateTimeUtc().msecsTo(*limited.nextAttemptAt())) / 1000.0;
        if (entry.wait > 1e8) {
            EXPECT_GT(wait, 1e9);
        } else {
            EXPECT_NEAR(wait, entry.wait, 5);
        }
        // Each failure counted once: back to the first wait for the next city.
        limited.setCity(QString());
    }
    // The page is not stuck: a good answer comes through the same view model.
    limited.setCity(QStringLiteral("ok"));
    bool done = false;
    limited.refresh(true, [&done] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done && !limited.loading(); }, 8000));
    EXPECT_TRUE(limited.snapshot());
}

TEST_F(WeatherServerTest, ANewCityDropsTheAnswerForTheOldOneAndLongCitiesSendNothing)
{
    ASSERT_GT(port, 0) << "weather_server.py did not start";
    model.setCity(QStringLiteral("ok"));
    bool done = false;
    model.refresh(true, [&done] { done = true; });
    EXPECT_TRUE(model.loading());
    // The request for ok is still running. Its answer belongs to a city no longer set, so it ends
    // without a snapshot or an error.
    model.setCity(QStringLiteral("status-404"));
    // Sends nothing while the old request runs. Had it gone out, the model would still be loading
    // below or would hold the 404's error text.
    model.refresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, requestEndMilliseconds));
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.snapshot()) << "the answer for the old city was dropped";
    EXPECT_EQ(model.errorText(), QString());

    // Too long a city to send. The refresh calls its completion at once and leaves no error, so
    // this does not count as a failure of the weather service.
    model.setCity(QString(101, u'a'));
    done = false;
    model.refresh(true, [&done] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.errorText(), QString());

    // No API host: no request, and the page says the weather is unavailable
    // instead of showing nothing, as for a server that cannot be reached.
    defaults.setValue(QStringLiteral("settings.smart.apiHost"), QString());
    model.setCity(QStringLiteral("ok"));
    model.refresh(true);
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.errorText(), QStringLiteral("Weather unavailable. Check the city or try again later."));
    // One, although no request went out: the missing host is counted as a failure, and the change
    // of city before it began a new count.
    EXPECT_EQ(model.consecutiveFailures(), 1);
    ASSERT_TRUE(model.nextAttemptAt());
    EXPECT_NEAR(secondsToNextAttempt(), 60, 5) << "backed off like any failure";
}

} // namespace
} // namespace larkspire
