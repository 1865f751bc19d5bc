/*
 * Fetches the weather for one city and keeps the last usable answer, the error and the time of the
 * next permitted attempt. A refresh first drops an outdated snapshot, then decides whether a
 * request may go out; the reply's signals gather its body, and each way a request can end leads
 * through finish(), which stores a snapshot or records a failure. The loop waits for a refresh to
 * be handled before it sets its timer again. Changes are told twice: to the page by a signal and
 * to the rest of the program by the update callback.
 */
#include "WeatherViewModel.h"

#include "WeatherPresentation.h"

#include "Foundation/PerceivedCharacters.h"
#include "Platform/SleepCountingTimer.h"
#include "Platform/UserDefaults.h"
#include "Shared/Localisation/ClockTimeText.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

const QString weatherNotFoundMessage = QStringLiteral("We couldn't find that city. Check the spelling.");
const QString weatherUnavailableMessage = QStringLiteral("Weather unavailable. Check the city or try again later.");
// Seconds. However long a wait the server asks for, it is cut to one day.
constexpr double weatherLongestRetryAfter = 86400;
// The seventh failure is the first to reach the hour's limit (60 doubled six times is 3840), so
// counting further would change nothing.
constexpr int weatherMostCountedFailures = 7;

} // namespace

// The request in flight: its reply, what was read of the body, and what ended it early.
struct WeatherViewModel::Request {
    QPointer<QNetworkReply> reply;
    // The city's revision when the request was sent; finish() drops the answer if setCity() has
    // raised it since.
    qint64 revision = 0;
    // stop() cancels the request only when this is set.
    bool isLoopRequest = false;
    bool isShowRequest = false;
    bool isCancelled = false;
    bool isOversized = false;
    bool isOverTime = false;
    // The status of a head that was not 200, and its "Retry-After".
    std::optional<int> refusedStatus;
    std::optional<double> retryAfter;
    // Ends the transfer after a fixed total time; finish() cancels it.
    DelayedTask transferLimit;
    QByteArray body;
    std::function<void()> done;
};

// The stored city is read once, here; afterwards setCity() keeps the member and the stored value
// in step.
WeatherViewModel::WeatherViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      defaults_(dependencies.defaults),
      network_(std::move(dependencies.network)),
      scheduler_(dependencies.scheduler),
      loopTimer_(dependencies.loopTimer),
      transferLimitSeconds_(dependencies.transferLimitSeconds),
      city_(defaults_.value(QString::fromLatin1(cityKey)).toString())
{
}

// stop() ends the loop first, so that cancelling a request cannot set its timer again; the second
// call also ends a request the loop did not send.
WeatherViewModel::~WeatherViewModel()
{
    stop();
    cancelRunning();
}

void WeatherViewModel::cancelRunning()
{
    if (!running_) {
        return;
    }
    // Marked before the abort, because aborting makes the reply finish, and finish() must already
    // see a cancellation and not count a failure.
    running_->isCancelled = true;
    if (QNetworkReply* reply = running_->reply.data()) {
        reply->abort();
    }
}

std::optional<QUrl> WeatherViewModel::endpointURL(const QString& apiHost, const QString& city)
{
    const QString trimmed = apiHost.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QUrl url(
        trimmed.contains(QLatin1StringView("://")) ? trimmed : QStringLiteral("https://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1StringView("https") || url.host().isEmpty()
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1StringView("/"))) {
        return std::nullopt;
    }
    url.setPath(QStringLiteral("/v1/weather"));
    QUrlQuery query;
    // Encoded beforehand so that characters with a meaning in a query stay part of the name: "A&B"
    // is sent as "A%26B" and not split into two items.
    query.addQueryItem(QStringLiteral("city"), QString::fromUtf8(QUrl::toPercentEncoding(city)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

// "120" gives 120, while the date form of the header gives none and leaves the wait to the
// back-off. Negative or huge numbers pass through; fail() clamps them.
std::optional<double> WeatherViewModel::retryAfterSeconds(const QByteArray& header)
{
    QByteArray text = header;
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove(0, 1);
    }
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t')) {
        text.chop(1);
    }
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && !std::isnan(value) ? std::optional(value) : std::nullopt;
}

double WeatherViewModel::backoff(int consecutiveFailures)
{
    // The waits run 60, 120, 240, 480, 960, 1920 and then 3600 seconds, as 3840 is cut; a count
    // below one is treated as one.
    const int n = std::clamp(consecutiveFailures, 1, weatherMostCountedFailures);
    return std::min(std::pow(2.0, n - 1) * 60.0, 3600.0);
}

double WeatherViewModel::nowSeconds() const
{
    return double(scheduler_.wallNow().toMSecsSinceEpoch()) / 1000.0;
}

void WeatherViewModel::announce(const std::optional<WeatherSnapshot>& snapshot)
{
    if (onUpdate) {
        onUpdate(snapshot);
    }
}

void WeatherViewModel::start()
{
    if (isLooping_) {
        return;
    }
    // A held snapshot makes the unforced refresh below skip without announcing anything, so it has
    // to be announced here.
    if (snapshot_ && snapshot_->isValid(nowSeconds()) && onUpdate) {
        onUpdate(snapshot_);
    }
    isLooping_ = true;
    loopTurn();
}

void WeatherViewModel::stop()
{
    if (!isLooping_) {
        return;
    }
    // Cleared before the cancellation, since the cancelled request still runs its completion
    // callback, which sets the timer again while this is true.
    isLooping_ = false;
    loopTimer_.cancel();
    // Requests of the page are not the loop's, and run to their end.
    if (running_ && running_->isLoopRequest) {
        cancelRunning();
    }
}

void WeatherViewModel::loopTurn()
{
    // The timer starts only once the refresh is handled or skipped, so turns do not overlap and
    // the interval counts from that moment. The guards cover a model destroyed in between, and the
    // flag one that was stopped.
    refresh(false, [guard = QPointer(this)] {
        WeatherViewModel* model = guard.data();
        if (model && model->isLooping_) {
            model->loopTimer_.start(loopInterval, [guard] {
                WeatherViewModel* looping = guard.data();
                if (looping && looping->isLooping_) {
                    looping->loopTurn();
                }
            });
        }
    });
}

void WeatherViewModel::republish()
{
    if (isLooping_ && snapshot_ && snapshot_->isValid(nowSeconds())) {
        announce(snapshot_);
    }
}

void WeatherViewModel::refresh(bool force, std::function<void()> done)
{
    // Paths that send nothing still run the callback, otherwise the loop would end at the first
    // skipped refresh.
    auto skip = [&done] {
        if (done) {
            done();
        }
    };
    // Done before the other checks, so an expired snapshot is withdrawn even when no request may
    // follow.
    if (snapshot_ && !snapshot_->isValid(nowSeconds())) {
        snapshot_.reset();
        Q_EMIT changed();
        announce(std::nullopt);
    }
    // Forcing does not pass this check; it overrides only the held snapshot and the wait tested
    // next.
    if (isLoading_ || city_.isEmpty()) {
        return skip();
    }
    if (!force && (snapshot_ || (nextAttemptAt_ && *nextAttemptAt_ > scheduler_.wallNow()))) {
        return skip();
    }
    if (PerceivedCharacters::count(city_) > maximumCityCharacters) {
        return skip();
    }
    const std::optional<QUrl> url = endpointURL(defaults_.value(QString::fromLatin1(apiHostKey)).toString(), city_);
    if (!url) {
        // No server to ask is a server that cannot be reached: the page says so.
        fail(std::nullopt, false);
        return skip();
    }
    send(*url, done != nullptr && isLooping_, std::move(done));
}

void WeatherViewModel::refreshOnShow()
{
    // If a request is already in flight, the refresh sends none and the pointer stays the same.
    // That request is then not marked, and leaving the page does not cancel it.
    const std::shared_ptr<Request> before = running_;
    refresh(false);
    if (running_ && running_ != before) {
        running_->isShowRequest = true;
    }
}

void WeatherViewModel::cancelShowRefresh()
{
    if (running_ && running_->isShowRequest) {
        cancelRunning();
    }
}

void WeatherViewModel::send(const QUrl& url, bool isLoopRequest, std::function<void()> done)
{
    isLoading_ = true;
    Q_EMIT changed();
    QNetworkRequest request(url);
    // This limit starts over whenever data arrives, so a slow trickle could outlast it; the
    // scheduled task below bounds the whole transfer.
    request.setTransferTimeout(requestTimeoutMilliseconds);
    // A redirect is therefore an ordinary status other than 200 and ends as a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto running = std::make_shared<Request>();
    running->revision = revision_;
    running->isLoopRequest = isLoopRequest;
    running->done = std::move(done);
    running->reply = network_().get(request);
    running_ = running;
    QNetworkReply* reply = running->reply;
    // The request owns this task, so a strong pointer in the callback would form a cycle keeping
    // both alive.
    running->transferLimit = scheduler_.schedule(transferLimitSeconds_, [weak = std::weak_ptr(running)] {
        if (const std::shared_ptr<Request> timed = weak.lock(); timed && timed->reply) {
            timed->isOverTime = true;
            timed->reply->abort();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [running] { refuseFailingStatus(running); });
    connect(reply, &QNetworkReply::readyRead, this, [running] {
        refuseFailingStatus(running);
        QNetworkReply* source = running->reply;
        if (!source || running->isOversized || running->refusedStatus) {
            return;
        }
        // Reads at most one byte past the limit in all: with 32,000 bytes held, up to 769 more.
        // That extra byte tells a body of exactly 32,768, which is accepted, from a longer one.
        const QByteArray chunk = source->read(maximumBodyBytes + 1 - running->body.size());
        running->body.append(chunk);
        if (running->body.size() > maximumBodyBytes) {
            running->isOversized = true;
            source->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, running] { finish(running); });
}

void WeatherViewModel::refuseFailingStatus(const std::shared_ptr<Request>& request)
{
    // The body of a failing answer means nothing here: it is not read, so an
    // endless one can neither fill the memory nor hold the request open.
    QNetworkReply* reply = request->reply;
    // Runs for both new headers and new data; a status already noted or a reply that has ended is
    // left as it is.
    if (!reply || request->refusedStatus || !reply->isRunning()) {
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() == 200) {
        return;
    }
    // Status and wait are stored before the abort, since finish() takes them from the request.
    request->refusedStatus = status.toInt();
    request->retryAfter = retryAfterSeconds(reply->rawHeader("Retry-After"));
    reply->abort();
}

void WeatherViewModel::finish(const std::shared_ptr<Request>& request)
{
    QNetworkReply* reply = request->reply;
    if (reply) {
        reply->deleteLater();
    }
    if (running_ == request) {
        running_.reset();
    }
    // The loading flag stays set while a result is stored and announced, so a refresh asked for by
    // a listener at that point is skipped. It is cleared before the callback, which may then send
    // a new request.
    auto complete = [this, done = request->done] {
        isLoading_ = false;
        Q_EMIT changed();
        if (done) {
            done();
        }
    };
    request->transferLimit.cancel();
    // A cancelled or replaced request changes neither snapshot, error nor failure count; only the
    // loading state ends.
    if (request->isCancelled || request->revision != revision_) {
        return complete();
    }
    // Tested before the reply's own error, because the abort that followed the refusal leaves an
    // error there too.
    if (request->refusedStatus) {
        fail(request->retryAfter, *request->refusedStatus == 404 || *request->refusedStatus == 422);
        return complete();
    }
    // Zero means that no HTTP status was received, as when the connection failed.
    const int status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    if (!reply || request->isOversized || request->isOverTime
        || (reply->error() != QNetworkReply::NoError && status == 0)) {
        fail(std::nullopt, false);
        return complete();
    }
    // Covers a failing answer that had already ended when its status was looked at, so it was
    // never refused early.
    if (status != 200) {
        fail(retryAfterSeconds(reply->rawHeader("Retry-After")), status == 404 || status == 422);
        return complete();
    }
    // Picks up bytes still waiting in the reply, again to one past the limit, which is why the
    // size is tested once more below.
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > 0) {
        request->body.append(reply->read(maximumBodyBytes + 1 - request->body.size()));
    }
    const std::optional<WeatherSnapshot> snapshot
        = request->body.size() > maximumBodyBytes ? std::nullopt : WeatherSnapshot::decode(request->body);
    // A reply can carry status 200 and still break off midway, so its error counts here even if
    // the bytes read happen to decode.
    if (reply->error() != QNetworkReply::NoError || !snapshot || !snapshot->isValid(nowSeconds())) {
        fail(std::nullopt, false);
        return complete();
    }
    snapshot_ = snapshot;
    error_.reset();
    nextAttemptAt_.reset();
    consecutiveFailures_ = 0;
    Q_EMIT changed();
    announce(snapshot_);
    complete();
}

void WeatherViewModel::fail(std::optional<double> retryAfter, bool isNotFound)
{
    // Any failure withdraws the held snapshot, even one still valid when a forced refresh fails.
    snapshot_.reset();
    if (isNotFound) {
        // A date so far off that no unforced refresh comes due; setCity() clears it and a forced
        // refresh ignores it. The failure count is left alone.
        nextAttemptAt_ = scheduler_.wallNow().addYears(4000);
        error_ = weatherNotFoundMessage;
    } else {
        consecutiveFailures_ = std::min(consecutiveFailures_ + 1, weatherMostCountedFailures);
        const double retry = retryAfter ? std::clamp(*retryAfter, 0.0, weatherLongestRetryAfter) : 0.0;
        // The longer wait wins: on the third failure in a row the back-off is 240 seconds, so a
        // "Retry-After" of 30 still gives 240 and one of 600 gives 600.
        const double delay = std::max(backoff(consecutiveFailures_), retry);
        nextAttemptAt_ = scheduler_.wallNow().addMSecs(qint64(delay * 1000));
        error_ = weatherUnavailableMessage;
    }
    Q_EMIT changed();
    announce(std::nullopt);
}

void WeatherViewModel::setCity(const QString& city)
{
    // Makes an answer still in flight outdated without aborting it. This method sends no request
    // itself; the new city is asked for by a later refresh.
    ++revision_;
    nextAttemptAt_.reset();
    consecutiveFailures_ = 0;
    city_ = city.trimmed();
    defaults_.setValue(QString::fromLatin1(cityKey), city_);
    snapshot_.reset();
    error_.reset();
    Q_EMIT changed();
    announce(std::nullopt);
}

bool WeatherViewModel::isFahrenheit() const
{
    return defaults_.value(QString::fromLatin1(fahrenheitKey)).toBool();
}

void WeatherViewModel::setFahrenheit(bool fahrenheit)
{
    // Setting the same unit again neither writes the setting nor signals a change.
    if (fahrenheit == isFahrenheit()) {
        return;
    }
    defaults_.setValue(QString::fromLatin1(fahrenheitKey), fahrenheit);
    Q_EMIT fahrenheitChanged();
}

QString WeatherViewModel::temperatureText(double celsius, bool fahrenheit) const
{
    return WeatherPresentation::temperature(celsius, fahrenheit);
}

QString WeatherViewModel::symbolName(const QString& condition) const
{
    return WeatherPresentation::symbol(condition);
}

QString WeatherViewModel::weekdayLabel(const QString& date) const
{
    return WeatherPresentation::weekday(date);
}

QString WeatherViewModel::conditionsText(bool fahrenheit) const
{
    // The figures come from the held snapshot, so without one the line is empty.
    return snapshot_
        ? WeatherPresentation::conditions(snapshot_->feelsLikeC, snapshot_->humidity, snapshot_->windKph, fahrenheit)
        : QString();
}

QString WeatherViewModel::observedTimeText() const
{
    if (!snapshot_) {
        return {};
    }
    // Stored in seconds, while Qt takes milliseconds; the result is shown in the machine's local
    // time.
    const QDateTime observed = QDateTime::fromMSecsSinceEpoch(qint64(snapshot_->observedAt * 1000)).toLocalTime();
    return ClockTimeText::hourAndMinute(observed.time(), QLocale());
}

void WeatherViewModel::openProvider() const
{
    // Does nothing until an opener has been set.
    if (openURL_ && providerURL().isValid()) {
        openURL_(providerURL());
    }
}

// Builds a fresh copy on each call, with the days as a list of maps, and an empty map when nothing
// is held. A map read earlier does not follow later changes, so the page reads again on the change
// signal.
QVariantMap WeatherViewModel::snapshotMap() const
{
    if (!snapshot_) {
        return {};
    }
    QVariantList days;
    for (const WeatherSnapshot::Day& day : snapshot_->days) {
        days.append(QVariantMap {{QStringLiteral("date"), day.date}, {QStringLiteral("minimumC"), day.minimumC},
            {QStringLiteral("maximumC"), day.maximumC}, {QStringLiteral("condition"), day.condition}});
    }
    return {
        {QStringLiteral("city"), snapshot_->city},
        {QStringLiteral("condition"), snapshot_->condition},
        {QStringLiteral("temperatureC"), snapshot_->temperatureC},
        {QStringLiteral("feelsLikeC"), snapshot_->feelsLikeC},
        {QStringLiteral("humidity"), snapshot_->humidity},
        {QStringLiteral("windKph"), snapshot_->windKph},
        {QStringLiteral("days"), days},
    };
}

} // namespace larkspire
