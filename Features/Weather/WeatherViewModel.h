#pragma once

// The one place the program fetches weather: it keeps the user's city
// ("weather.city"), asks the app server of "settings.smart.apiHost" for it
// over HTTPS (GET "/v1/weather?city=…", peers verified, no redirect
// followed, 10 s without data or 30 s in all end it, a body over 32,768 bytes
// is cut off, a failing status is taken from the head and its body not read),
// holds the last valid answer while it lasts, backs off after failures
// (60 s doubling to an hour, or a longer "Retry-After"; a city the server
// does not know is not asked for again until it is set anew or a refresh is
// forced), and announces through `onUpdate` the snapshot the rest of the
// program should use, or none. Its refresh loop runs every 60 s of time that
// counts through suspend while the weather page is enabled. One request at a
// time; an answer for a city replaced meanwhile is dropped. Main thread only.

#include "WeatherSnapshot.h"

#include "Core/FeatureServices/WeatherMonitoring.h"
#include "Foundation/Scheduler.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace larkspire {

class SleepCountingTimer;
class UserDefaults;

class WeatherViewModel final : public QObject, public WeatherMonitoring {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one weather view model is handed to the weather page")
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY changed)
    // city, condition, temperatureC, feelsLikeC, humidity, windKph, observedAt
    // (milliseconds since the epoch) and days (date, minimumC, maximumC, condition).
    Q_PROPERTY(QVariantMap snapshot READ snapshotMap NOTIFY changed)
    Q_PROPERTY(bool isLoading READ loading NOTIFY changed)
    // Empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString city READ currentCity NOTIFY changed)
    // The page's unit, kept under "weather.fahrenheit".
    Q_PROPERTY(bool fahrenheit READ isFahrenheit WRITE setFahrenheit NOTIFY fahrenheitChanged)
    Q_PROPERTY(QString providerName READ providerName CONSTANT)
public:
    static constexpr qint64 maximumBodyBytes = 32768;
    static constexpr int requestTimeoutMilliseconds = 10000;
    // A body that keeps trickling in ends here all the same.
    static constexpr double longestTransferSeconds = 30;
    static constexpr double loopInterval = 60;
    static constexpr int maximumCityCharacters = 100;
    static constexpr const char* cityKey = "weather.city";
    static constexpr const char* apiHostKey = "settings.smart.apiHost";
    static constexpr const char* fahrenheitKey = "weather.fahrenheit";

    struct Dependencies {
        UserDefaults& defaults;
        // Asked for on the first request, so that nothing of the network is made before.
        std::function<QNetworkAccessManager&()> network;
        Scheduler& scheduler;
        SleepCountingTimer& loopTimer;
        double transferLimitSeconds = longestTransferSeconds;
    };

    explicit WeatherViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~WeatherViewModel() override;

    // The request's address for an API host setting ("api.example.org",
    // "api.example.org:8443", "https://api.example.org"); none for anything else.
    static std::optional<QUrl> endpointURL(const QString& apiHost, const QString& city);
    // A "Retry-After" value in seconds, trimmed of spaces and tabs; none when it is no number.
    static std::optional<double> retryAfterSeconds(const QByteArray& header);
    // The wait after the n-th failure in a row (1 ... 7): 60 s doubling, at most an hour.
    static double backoff(int consecutiveFailures);

    std::function<void(const std::optional<WeatherSnapshot>&)> onUpdate;

    const std::optional<WeatherSnapshot>& snapshot() const { return snapshot_; }
    const std::optional<QDateTime>& nextAttemptAt() const { return nextAttemptAt_; }
    int consecutiveFailures() const { return consecutiveFailures_; }
    bool isLooping() const { return isLooping_; }

    void start() override;
    void stop();
    void cancelRefresh() override { stop(); }
    void republish() override;

    // Sends at most one request; `done` runs once it is handled (or at once when none is sent).
    void refresh(bool force, std::function<void()> done = {});
    Q_INVOKABLE void refreshNow(bool force) { refresh(force); }
    // The page's unforced refresh as it comes on screen, and its end when the
    // page leaves: only a request that refreshOnShow() sent is cancelled.
    Q_INVOKABLE void refreshOnShow();
    Q_INVOKABLE void cancelShowRefresh();
    Q_INVOKABLE void setCity(const QString& city);

    // What the page writes.
    Q_INVOKABLE QString temperatureText(double celsius, bool fahrenheit) const;
    Q_INVOKABLE QString symbolName(const QString& condition) const;
    Q_INVOKABLE QString weekdayLabel(const QString& date) const;
    Q_INVOKABLE QString conditionsText(bool fahrenheit) const;
    Q_INVOKABLE QString observedTimeText() const;
    // Opens the weather data provider's site in the default browser.
    Q_INVOKABLE void openProvider() const;
    void setProviderOpener(std::function<void(const QUrl&)> open) { openURL_ = std::move(open); }
    static QString providerName() { return QStringLiteral("Open-Meteo"); }
    static QUrl providerURL() { return QUrl(QStringLiteral("https://open-meteo.com/")); }

    bool hasSnapshot() const { return snapshot_.has_value(); }
    QVariantMap snapshotMap() const;
    bool loading() const { return isLoading_; }
    QString errorText() const { return error_.value_or(QString()); }
    QString currentCity() const { return city_; }
    bool isFahrenheit() const;
    void setFahrenheit(bool fahrenheit);

Q_SIGNALS:
    void changed();
    void fahrenheitChanged();

private:
    struct Request;
    enum class Outcome { success, notFound, failure, cancelled };

    double nowSeconds() const;
    void announce(const std::optional<WeatherSnapshot>& snapshot);
    void loopTurn();
    void cancelRunning();
    void send(const QUrl& url, bool isLoopRequest, std::function<void()> done);
    void finish(const std::shared_ptr<Request>& request);
    static void refuseFailingStatus(const std::shared_ptr<Request>& request);
    void fail(std::optional<double> retryAfter, bool isNotFound);

    UserDefaults& defaults_;
    std::function<QNetworkAccessManager&()> network_;
    Scheduler& scheduler_;
    SleepCountingTimer& loopTimer_;
    double transferLimitSeconds_;
    std::function<void(const QUrl&)> openURL_;
    std::optional<WeatherSnapshot> snapshot_;
    bool isLoading_ = false;
    std::optional<QString> error_;
    QString city_;
    qint64 revision_ = 0;
    bool isLooping_ = false;
    std::optional<QDateTime> nextAttemptAt_;
    int consecutiveFailures_ = 0;
    std::shared_ptr<Request> running_;
};

} // namespace larkspire
