/*
 * Answers a question from the cache or with one HTTP POST, and tracks whether the service can be
 * asked at all. decide() screens the text, tries the cache and respects a running pause; prove()
 * obtains the signed envelope, send() posts the request, and finish() sorts the reply into an
 * error, an empty answer or a decision. One shared Call goes through these stages and reports its
 * result once, so a cancelled call is dropped at the next stage. The failure count, retry time and
 * provider state are guarded by lock_, and the retry time decides whether the next uncached
 * question may go out.
 */
#include "PimDecisionProvider.h"

#include "Foundation/PerceivedCharacters.h"
#include "SmartDecisionCache.h"

#include "Core/Data/ClipboardSecretGuard.h"
#include "Foundation/Logging.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace larkspire {
namespace {

LARKSPIRE_LOGGER(lcSmartClient, "larkspire.feature.smart")

SmartDecisionResult failure(SmartDecisionError::Kind kind, int status = 0, std::optional<QDateTime> until = {})
{
    return {std::nullopt, SmartDecisionError {kind, status, std::move(until)}, false};
}

// One JSON value written compactly.
QByteArray encoded(const QJsonValue& value)
{
    // A JSON document has an array or object at its top, so the value is wrapped in an array and
    // the two brackets are cut off again: ["a"] gives "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// A JSON object whose members are written in the order given.
QByteArray orderedObject(const QList<std::pair<const char*, QByteArray>>& members)
{
    // Built by hand because QJsonObject sorts its members by key. Values go in unescaped, so each
    // must already be JSON text from encoded() or from this function.
    QByteArray object = "{";
    for (const auto& [key, value] : members) {
        // More than the opening brace means that a member has been written, so a comma is due.
        if (object.size() > 1) {
            object += ',';
        }
        object += encoded(QString::fromLatin1(key)) + ':' + value;
    }
    return object + '}';
}

// The member under its camelCase name or, failing that, its snake_case name.
QJsonValue member(const QJsonObject& object, const char* camel, const char* snake)
{
    // A null under the camelCase name counts as present and hides the snake_case member.
    const QJsonValue value = object.value(QLatin1StringView(camel));
    return value.isUndefined() ? object.value(QLatin1StringView(snake)) : value;
}

// Tells whether the value is acceptable, not whether there was one: missing or null passes and
// leaves `into` empty, while a type other than number fails.
bool readNumber(const QJsonValue& value, std::optional<double>& into)
{
    if (value.isUndefined() || value.isNull()) {
        return true;
    }
    if (!value.isDouble()) {
        return false;
    }
    // Out-of-range numbers are pulled in and not refused: 1.7 becomes 1 and -0.2 becomes 0.
    into = std::clamp(value.toDouble(), 0.0, 1.0);
    return true;
}

// Follows the same contract as readNumber(); an empty string counts as a value.
bool readString(const QJsonValue& value, std::optional<QString>& into)
{
    if (value.isUndefined() || value.isNull()) {
        return true;
    }
    if (!value.isString()) {
        return false;
    }
    into = value.toString();
    return true;
}

// Makes no name lookup: apart from localhost, only a literal loopback address passes, since any
// other name leaves the QHostAddress null.
bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

// One question on its way to an answer, kept alive by the caller, the identity queue and the
// reply's handlers. send() and its handlers fill the public members, and finish() reads them.
class PimDecisionProvider::Call final : public SmartDecisionCall {
public:
    explicit Call(Completion done) : done_(std::move(done)) { }

    void cancel() override
    {
        if (isFinished_) {
            return;
        }
        // Completed before the abort, because abort() emits finished(): the handler then finds the
        // call finished and skips finish(), so a cancel is not counted as a failure.
        complete({std::nullopt, std::nullopt, true});
        if (QNetworkReply* running = reply.data()) {
            running->abort();
        }
    }
    void complete(const SmartDecisionResult& result)
    {
        if (isFinished_) {
            return;
        }
        // Set before `done_` runs, so a cancel() made from inside the completion does nothing.
        isFinished_ = true;
        timer.stop();
        done_(result);
    }
    bool isFinished() const { return isFinished_; }

    // Null until send() has posted the request, and again once the reply is deleted.
    QPointer<QNetworkReply> reply;
    QTimer timer;
    QByteArray data;
    // Tells finish() that the abort came from the timer.
    bool isTimedOut = false;
    bool isOversized = false;

private:
    Completion done_;
    bool isFinished_ = false;
};

PimDecisionProvider::PimDecisionProvider(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      endpoint_(std::move(dependencies.endpoint)),
      network_(dependencies.network),
      identity_(std::move(dependencies.identity)),
      questionSchemaVersion_(std::move(dependencies.questionSchemaVersion)),
      cache_(dependencies.cache),
      proofEnvelope_(std::move(dependencies.proofEnvelope)),
      now_(std::move(dependencies.now))
{
}

PimDecisionProvider::~PimDecisionProvider() = default;

// Builds the request URL from the host setting. A bare host gets https in front, and none is
// returned for a setting that cannot be used.
std::optional<QUrl> PimDecisionProvider::endpointURL(const QString& apiHost)
{
    const QString trimmed = apiHost.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    QUrl url(
        trimmed.contains(QLatin1StringView("://")) ? trimmed : QStringLiteral("https://") + trimmed, QUrl::StrictMode);
    // Plain http is limited to the local machine, so the text and proof do not cross a network
    // unencrypted.
    const bool schemeAccepted = url.scheme() == QLatin1StringView("https")
        || (url.scheme() == QLatin1StringView("http") && isLoopback(url.host()));
    // Apart from the scheme, only a host and an optional port may be given; a path other than "/"
    // is refused, as it would be replaced below.
    if (!url.isValid() || !schemeAccepted || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1StringView("/"))) {
        return std::nullopt;
    }
    url.setPath(QString::fromLatin1(endpointPath));
    return url;
}

// These statuses can pass by themselves, so finish() gives them the growing wait; other failures
// get the fixed waits of registerRefusal().
bool PimDecisionProvider::isTransientStatus(int status)
{
    return status == 408 || status == 425 || status == 429 || (status >= 500 && status <= 599);
}

// Brings equal questions to one form so that they share a cache entry: hints b, a, b become a, b.
// The text is cut by perceived characters, so no visible character is split.
SmartDecisionRequest PimDecisionProvider::normalized(const SmartDecisionRequest& request)
{
    SmartDecisionRequest result;
    result.text = PerceivedCharacters::prefix(request.text, maximumTextLength);
    if (request.sourceApp) {
        result.sourceApp = PerceivedCharacters::prefix(*request.sourceApp, maximumSourceAppLength);
    }
    for (const LocalHint hint : request.localHints) {
        if (!result.localHints.contains(hint)) {
            result.localHints.append(hint);
        }
    }
    std::sort(result.localHints.begin(), result.localHints.end(),
        [](LocalHint left, LocalHint right) { return rawValue(left) < rawValue(right); });
    return result;
}

// The NUL characters keep the parts apart: application "ab" with text "c" differs from "a" with
// "bc". An absent application counts as an empty one.
QString PimDecisionProvider::cacheMaterial(const SmartDecisionRequest& request)
{
    QStringList hints;
    for (const LocalHint hint : request.localHints) {
        hints.append(rawValue(hint));
    }
    // Appended part by part: Qt 6.8's string builder counts a NUL character as a
    // null part and gives a null string back where every part is null.
    QString material = request.sourceApp.value_or(QString());
    material += QChar(0);
    material += hints.join(u',');
    material += QChar(0);
    material += request.text;
    return material;
}

// None means that the body is unusable, which finish() reports as malformed. Optional members may
// be missing or null, but a wrong type in one that is read rejects the whole body.
std::optional<SmartDecision> PimDecisionProvider::parse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    SmartDecision decision;
    const QJsonValue semanticType = member(object, "semanticType", "semantic_type");
    const QJsonValue bestAction = member(object, "bestAction", "best_action");
    const QJsonValue confidence = object.value(QStringLiteral("confidence"));
    const QJsonValue actionable = object.value(QStringLiteral("actionable"));
    const QJsonValue attention = object.value(QStringLiteral("attention"));
    if (!readString(semanticType, decision.semanticType) || !readNumber(confidence, decision.confidence)
        || !readNumber(actionable, decision.actionability) || !readNumber(attention, decision.attention)
        || !readNumber(member(object, "semanticPriority", "semantic_priority"), decision.semanticPriority)
        || !readString(
            member(object, "questionSchemaVersion", "question_schema_version"), decision.questionSchemaVersion)) {
        return std::nullopt;
    }
    if (!bestAction.isUndefined() && !bestAction.isNull()) {
        const QJsonObject action = bestAction.toObject();
        const QJsonValue id = action.value(QStringLiteral("id"));
        const QJsonValue title = action.value(QStringLiteral("title"));
        const QJsonValue destructive = member(action, "isDestructive", "is_destructive");
        // An action needs both its id and its title; without a destructive flag it counts as not
        // destructive.
        if (!bestAction.isObject() || !id.isString() || !title.isString()
            || !(destructive.isUndefined() || destructive.isNull() || destructive.isBool())) {
            return std::nullopt;
        }
        decision.bestAction = CandidateAction {id.toString(), title.toString(), destructive.toBool(false)};
    }
    std::optional<QString> state;
    if (!readString(member(object, "providerState", "provider_state"), state)) {
        return std::nullopt;
    }
    if (state) {
        // A state that is not known here rejects the body and is not passed over.
        decision.providerState = fromRawValue<SmartProviderState>(*state);
        if (!decision.providerState) {
            return std::nullopt;
        }
    }
    // Tests presence, not size: an attention of 0 is enough, while a semantic priority, schema
    // version or provider state alone is not.
    const bool isUsable = decision.semanticType || decision.bestAction || decision.confidence || decision.actionability
        || decision.attention;
    return isUsable ? std::optional(decision) : std::nullopt;
}

// Understands the header's form in seconds: "120" gives now plus two minutes. The date form does
// not read as a number and gives none, so the caller's own wait applies.
std::optional<QDateTime> PimDecisionProvider::retryAfter(const QByteArray& header, const QDateTime& now)
{
    QByteArray text = header;
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove(0, 1);
    }
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t')) {
        text.chop(1);
    }
    bool isNumber = false;
    const double seconds = QString::fromLatin1(text).toDouble(&isNumber);
    if (!isNumber || !std::isfinite(seconds) || seconds <= 0) {
        return std::nullopt;
    }
    // The cap of one day also keeps the cast to milliseconds in range; a fraction is kept, so 1.5
    // adds 1500 ms.
    return now.addMSecs(static_cast<qint64>(std::min(seconds, 86400.0) * 1000));
}

void PimDecisionProvider::setEndpoint(std::optional<QUrl> endpoint)
{
    // Setting the same endpoint again keeps a running pause; without this test it would be lifted
    // each time.
    if (endpoint == endpoint_) {
        return;
    }
    endpoint_ = std::move(endpoint);
    // The failures were those of the former endpoint, so the new one starts without a pause.
    const std::lock_guard lock(lock_);
    transientFailures_ = 0;
    nextRetryAt_.reset();
    providerState_ = SmartProviderState::available;
}

// `done` may run before this returns, for example on a secret, a cache hit or a running pause, so
// the caller must be ready for the answer before it has the returned call.
std::shared_ptr<SmartDecisionCall> PimDecisionProvider::decide(const SmartDecisionRequest& request, Completion done)
{
    auto call = std::make_shared<Call>(std::move(done));
    const ClipboardSecretGuard guard;
    // Comes before the cache and the network, so a match goes no further. The cut text is examined
    // as well as the whole, since the cut one is what would be sent.
    if (guard.finding(request.text) || guard.finding(PerceivedCharacters::prefix(request.text, maximumTextLength))
        || guard.finding(request.sourceApp.value_or(QString()))) {
        call->complete(failure(SmartDecisionError::Kind::containsSecret));
        return call;
    }
    const SmartDecisionRequest question = normalized(request);
    const QString key = SmartDecisionCache::key(questionSchemaVersion_, cacheMaterial(question));
    // Looked up before the pause is tested, so known answers are still given while the service is
    // not to be asked.
    if (std::optional<SmartDecision> cached = cache_.decision(key, now_())) {
        call->complete({std::move(cached), std::nullopt, false});
        return call;
    }
    {
        const std::lock_guard lock(lock_);
        if (nextRetryAt_ && *nextRetryAt_ > now_()) {
            call->complete(failure(SmartDecisionError::Kind::backoff, 0, nextRetryAt_));
            return call;
        }
    }
    if (!identity_) {
        // Parked until setIdentity() arrives. Capturing `this` bare works because the queue is a
        // member and goes with the provider.
        waitingForIdentity_.push_back([this, call, question, key] { prove(call, question, key); });
        return call;
    }
    prove(call, question, key);
    return call;
}

void PimDecisionProvider::setIdentity(SmartClientIdentity identity)
{
    identity_ = std::move(identity);
    // The queue is emptied before its entries run, so a completion that calls back into the
    // provider neither changes the list being walked nor starts an entry twice.
    for (const std::function<void()>& proceed : std::exchange(waitingForIdentity_, {})) {
        proceed();
    }
}

void PimDecisionProvider::prove(
    const std::shared_ptr<Call>& call, const SmartDecisionRequest& question, const QString& key)
{
    // The call may have been cancelled while it waited for the identity.
    if (call->isFinished()) {
        return;
    }
    // Counted as a failure, so later uncached questions meet the pause as well; setEndpoint() with
    // another endpoint lifts it.
    if (!endpoint_ || !proofEnvelope_) {
        registerTransientFailure(SmartProviderState::offline, std::nullopt);
        call->complete(failure(SmartDecisionError::Kind::unavailable));
        return;
    }
    QStringList hints;
    for (const LocalHint hint : question.localHints) {
        hints.append(rawValue(hint));
    }
    const SmartProofSubject subject {
        identity_->appVersion, identity_->appBuild, identity_->installID, question.text, question.sourceApp, hints};
    // The endpoint is copied into the handler, so the request goes to the URL whose path was
    // signed even if setEndpoint() is called meanwhile.
    proofEnvelope_(endpoint_->path(QUrl::FullyDecoded), subject, this,
        [this, call, endpoint = *endpoint_, question, key](std::optional<DeviceProofEnvelope> envelope) {
            if (call->isFinished()) {
                return;
            }
            if (!envelope) {
                // No pause is set for a missing proof, so the next question may try again at once.
                markDegraded();
                call->complete(failure(SmartDecisionError::Kind::deviceProofUnavailable));
                return;
            }
            send(call, endpoint, question, key, *envelope);
        });
}

// Text, application and hints are the normalized ones that prove() had signed; changing them here
// would part the body from its signature. An absent application is left out and not written as
// null.
QByteArray PimDecisionProvider::body(const SmartDecisionRequest& request, const DeviceProofEnvelope& envelope) const
{
    QJsonArray hints;
    for (const LocalHint hint : request.localHints) {
        hints.append(rawValue(hint));
    }
    QList<std::pair<const char*, QByteArray>> state {{"text", encoded(request.text)}};
    if (request.sourceApp) {
        state.append({"source_app", encoded(*request.sourceApp)});
    }
    state.append({"local_hints", encoded(hints)});
    const QByteArray proof = orderedObject({
        {"version", encoded(envelope.version)},
        {"public_key", encoded(envelope.publicKey)},
        {"timestamp", encoded(envelope.timestamp)},
        {"nonce", encoded(envelope.nonce)},
        {"signature", encoded(envelope.signature)},
    });
    return orderedObject({
        {"app_version", encoded(identity_->appVersion)},
        {"app_build", encoded(identity_->appBuild)},
        {"device_id", encoded(identity_->installID)},
        {"device_proof", proof},
        {"state", orderedObject(state)},
    });
}

void PimDecisionProvider::send(const std::shared_ptr<Call>& call, const QUrl& endpoint,
    const SmartDecisionRequest& request, const QString& key, const DeviceProofEnvelope& envelope)
{
    QNetworkRequest message(endpoint);
    message.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    message.setRawHeader("Accept", "application/json");
    message.setRawHeader("X-Larkspire-Install-ID", identity_->installID.toUtf8());
    message.setRawHeader("X-Larkspire-App-Version", identity_->appVersion.toUtf8());
    message.setRawHeader("X-Larkspire-App-Build", identity_->appBuild.toUtf8());
    message.setRawHeader("X-Larkspire-Question-Schema-Version", questionSchemaVersion_.toUtf8());
    // Redirects are followed only to the same scheme, host and port, so the text and proof are not
    // forwarded to another server.
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    message.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QNetworkReply* reply = network_.get().post(message, body(request, envelope));
    // Qt's network thread stops reading once this much waits for the main
    // thread, so a busy main thread cannot let an endless answer pile up. It
    // holds its socket to the size only when told after the request started,
    // so the size is given again on the next turn.
    const auto boundBuffer = [reply] { reply->setReadBufferSize(maximumResponseBytes + 1); };
    // One byte above the limit, so that an answer that is too long can be seen to pass it; at
    // exactly the limit it would stall and look like one that fits.
    boundBuffer();
    QMetaObject::invokeMethod(reply, boundBuffer, Qt::QueuedConnection);
    call->reply = reply;
    call->timer.setSingleShot(true);
    // The handler holds the call that owns the timer. With the reply as context, the connection
    // ends when the reply is deleted, which breaks that cycle.
    QObject::connect(&call->timer, &QTimer::timeout, reply, [call] {
        // Set before the abort, since finished() follows from it and finish() reads this flag
        // first.
        call->isTimedOut = true;
        if (QNetworkReply* running = call->reply.data()) {
            running->abort();
        }
    });
    call->timer.start(requestTimeoutMilliseconds);
    // Refuses a large answer by its announced length, before the body arrives. Without a length
    // the header reads as 0 and passes, and the count in readyRead decides.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [call, reply] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maximumResponseBytes) {
            call->isOversized = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [call, reply] {
        // Counted before reading, so the gathered data does not grow past the limit here.
        if (call->data.size() + reply->bytesAvailable() > maximumResponseBytes) {
            call->isOversized = true;
            reply->abort();
            return;
        }
        call->data += reply->readAll();
    });
    // Runs after success, error and abort alike. A call that is already finished is skipped, so a
    // cancel leaves the provider's state alone.
    QObject::connect(reply, &QNetworkReply::finished, this, [this, call, reply, key] {
        reply->deleteLater();
        if (!call->isFinished()) {
            finish(call, *reply, key);
        }
    });
}

void PimDecisionProvider::finish(const std::shared_ptr<Call>& call, QNetworkReply& reply, const QString& key)
{
    // Tested first, because a reply aborted by the timer may already carry a status and would be
    // judged by that instead.
    if (call->isTimedOut || reply.error() == QNetworkReply::TimeoutError) {
        registerTransientFailure(SmartProviderState::degraded, std::nullopt);
        call->complete(failure(SmartDecisionError::Kind::timedOut));
        return;
    }
    const QVariant statusAttribute = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer came at all, as when the connection is refused, so the state
    // is offline and not degraded.
    if (!statusAttribute.isValid()) {
        qCWarning(lcSmartClient) << "Smart request failed:" << reply.error();
        registerTransientFailure(SmartProviderState::offline, std::nullopt);
        call->complete(failure(SmartDecisionError::Kind::unavailable));
        return;
    }
    const int status = statusAttribute.toInt();
    if (status < 200 || status > 299) {
        const std::optional<QDateTime> retryAt = retryAfter(reply.rawHeader("Retry-After"), now_());
        if (isTransientStatus(status)) {
            registerTransientFailure(SmartProviderState::degraded, retryAt);
        } else {
            registerRefusal(status, retryAt);
        }
        call->complete(failure(SmartDecisionError::Kind::badStatus, status));
        return;
    }
    // Picks up bytes that arrived after the last readyRead; these have not been counted yet, hence
    // the second size test below.
    if (!call->isOversized) {
        call->data += reply.readAll();
    }
    if (call->isOversized || call->data.size() > maximumResponseBytes) {
        markDegraded();
        call->complete(failure(SmartDecisionError::Kind::malformedResponse));
        return;
    }
    // An empty answer is a success with neither decision nor error. It is not cached, so the same
    // question is sent again next time.
    if (status == 204 || call->data.isEmpty()) {
        markSuccess();
        call->complete({});
        return;
    }
    const std::optional<SmartDecision> decision = parse(call->data);
    if (!decision) {
        markDegraded();
        call->complete(failure(SmartDecisionError::Kind::malformedResponse));
        return;
    }
    cache_.insert(*decision, key, now_());
    // Either branch clears the failure count and the pause, even where the service reports itself
    // as degraded.
    if (decision->providerState) {
        apply(*decision->providerState);
    } else {
        markSuccess();
    }
    call->complete({decision, std::nullopt, false});
}

// The wait doubles from one second: the third failure in a row waits 2^2 = 4 s, and from the
// seventh on 64 is cut to 60. The count stops at 8.
void PimDecisionProvider::registerTransientFailure(SmartProviderState state, const std::optional<QDateTime>& retryAt)
{
    const std::lock_guard lock(lock_);
    transientFailures_ = std::min(transientFailures_ + 1, 8);
    const double wait = std::min(std::pow(2.0, transientFailures_ - 1), 60.0);
    const QDateTime candidate = now_().addMSecs(static_cast<qint64>(wait * 1000));
    // The later time wins, so the server can lengthen the wait but not shorten it: against 4 s, a
    // Retry-After of 2 changes nothing and one of 120 waits 120 s.
    nextRetryAt_ = retryAt && *retryAt > candidate ? *retryAt : candidate;
    providerState_ = state;
}

void PimDecisionProvider::registerRefusal(int status, const std::optional<QDateTime>& retryAt)
{
    const std::lock_guard lock(lock_);
    // Fixed waits of 15 minutes, six hours or one minute, depending on the status. The count of
    // transient failures stays as it is, so a refusal neither lengthens nor resets the doubling.
    const int wait = status == 401 || status == 403 || status == 409 ? 900 : status == 426 ? 21600 : 60;
    const QDateTime candidate = now_().addSecs(wait);
    nextRetryAt_ = retryAt && *retryAt > candidate ? *retryAt : candidate;
    providerState_ = SmartProviderState::degraded;
}

void PimDecisionProvider::markSuccess()
{
    apply(SmartProviderState::available);
}

// Ends a run of failures whatever the state given, so the next transient failure starts again at
// one second.
void PimDecisionProvider::apply(SmartProviderState remoteState)
{
    const std::lock_guard lock(lock_);
    transientFailures_ = 0;
    nextRetryAt_.reset();
    providerState_ = remoteState;
}

// Changes the state alone; the count and any retry time stay.
void PimDecisionProvider::markDegraded()
{
    const std::lock_guard lock(lock_);
    providerState_ = SmartProviderState::degraded;
}

SmartProviderState PimDecisionProvider::providerState() const
{
    const std::lock_guard lock(lock_);
    return providerState_;
}

// May lie in the past, since the passing of time does not clear it; decide() compares it with the
// clock.
std::optional<QDateTime> PimDecisionProvider::nextRetryAt() const
{
    const std::lock_guard lock(lock_);
    return nextRetryAt_;
}

int PimDecisionProvider::transientFailures() const
{
    const std::lock_guard lock(lock_);
    return transientFailures_;
}

} // namespace larkspire
