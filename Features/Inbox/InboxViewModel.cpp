/*
 * Turns arriving mail into a ranked list and carries the user's questions about single messages to
 * Smart. observe() buffers a message and recompute() checks availability, ranks the buffer and
 * hands the result to enrich(), which gathers the pending asks into a batch. runBatch() puts them
 * to the provider and answer() records each outcome, whether it comes inside decide() or later.
 * The map of asks decides what is still to be put, and the lifecycle generation tells answers of a
 * cancelled batch from current ones.
 */
#include "InboxViewModel.h"

#include "InboxTriage.h"

#include "Features/Smart/SmartDecisionProvider.h"
#include "Platform/UserDefaults.h"
#include "Shared/Localisation/ClockTimeText.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <array>
#include <utility>

namespace larkspire {

// The asks pending when it started, best-ranked first, put one after another.
struct InboxViewModel::Batch {
    // The value of lifecycleGeneration_ at the start; cancelEnrichment() raises the counter, so a
    // batch begun at 4 is stale once it reads 5.
    quint64 generation = 0;
    QList<InboxMessage> messages;
    qsizetype next = 0;
    // Cancelled, or ended by a cancelled answer.
    bool isCancelled = false;
    // Inside decide(): an answer given there lets the loop go on by itself.
    bool isDeciding = false;
    bool isAwaitingAnswer = false;
    std::shared_ptr<SmartDecisionCall> call;
};

namespace {

QString inboxAskRawValue(InboxSmartAsk ask)
{
    switch (ask) {
    case InboxSmartAsk::pending:
        return QStringLiteral("pending");
    case InboxSmartAsk::failed:
        return QStringLiteral("failed");
    case InboxSmartAsk::keptLocal:
        return QStringLiteral("keptLocal");
    }
    return {};
}

} // namespace

// The defaults and the provider are held without ownership and must outlive this object. A missing
// clock falls back to the current UTC time, while a missing isEnabled, hasAccess or isSmartAllowed
// counts as no. The state stays "Not connected." until the first recompute() or clear().
InboxViewModel::InboxViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      defaults_(dependencies.defaults),
      now_(dependencies.now ? std::move(dependencies.now) : [] { return QDateTime::currentDateTimeUtc(); }),
      isEnabled_(std::move(dependencies.isEnabled)),
      hasAccess_(std::move(dependencies.hasAccess)),
      provider_(dependencies.smartProvider),
      smartAllowed_(std::move(dependencies.isSmartAllowed))
{
}

// The callback's QPointer is emptied only later, in QObject's destructor, so an answer given
// during this cancellation still reaches answer(), where the cancelled batch keeps it from
// changing anything.
InboxViewModel::~InboxViewModel()
{
    cancelEnrichment();
}

// isUnread is set whatever the message says, so the ranking's unread test passes for everything
// observed.
InboxMessage InboxViewModel::inboxMessage(const MailMessage& message)
{
    return InboxMessage {
        .id = message.messageIDHeader.isEmpty() ? QString::number(message.rowID) : message.messageIDHeader,
        .sender = message.senderInfo.displayName,
        .senderAddress = message.senderInfo.email,
        .subject = message.subject,
        .snippet = InboxTriage::minimize(message.summary.value_or(QString()), InboxTriage::snippetLimit),
        .receivedAt = message.receivedDate,
        .isUnread = true,
        .isFromKnownContact = message.senderInfo.isKnownContact,
    };
}

void InboxViewModel::observe(const MailMessage& message)
{
    if (!isEnabled_ || !isEnabled_()) {
        clear();
        return;
    }
    const InboxMessage observed = inboxMessage(message);
    // A message seen again replaces its earlier copy and moves to the front, so it neither appears
    // twice nor uses up two of the buffer's places.
    buffer_.removeIf([&](const InboxMessage& held) { return held.id == observed.id; });
    buffer_.prepend(observed);
    while (buffer_.size() > bufferLimit) {
        buffer_.removeLast();
    }
    recompute();
}

void InboxViewModel::recompute()
{
    updateState();
    if (!state_.isConnected) {
        clear();
        return;
    }
    setTopReplies(InboxTriage::topLikelyReplies(buffer_, now_()));
    // Also picks up asks left pending earlier, such as one made while Smart was not allowed.
    enrich(topReplies_);
}

void InboxViewModel::clear()
{
    cancelEnrichment();
    buffer_.clear();
    setTopReplies({});
    if (!semanticTypes_.isEmpty()) {
        semanticTypes_.clear();
        Q_EMIT semanticTypesChanged();
    }
    if (!smartAsks_.isEmpty()) {
        smartAsks_.clear();
        Q_EMIT smartAsksChanged();
    }
    updateState();
}

void InboxViewModel::select(InboxProviderKind kind)
{
    // The mapping comes before the comparison, so choosing mock while appleMail is held returns
    // without a write or a signal.
    const InboxProviderKind chosen = kind == InboxProviderKind::mock ? InboxProviderKind::appleMail : kind;
    if (chosen == kind_) {
        return;
    }
    cancelEnrichment();
    kind_ = chosen;
    defaults_.setValue(providerKey(), InboxProviderKinds::rawValue(chosen));
    Q_EMIT kindChanged();
    clear();
    recompute();
}

void InboxViewModel::select(const QString& kind)
{
    if (const std::optional<InboxProviderKind> chosen = InboxProviderKinds::fromRawValue(kind)) {
        select(*chosen);
    }
}

void InboxViewModel::requestSmartTriage(const QString& id)
{
    const bool isRanked = std::any_of(
        topReplies_.cbegin(), topReplies_.cend(), [&](const InboxMessage& message) { return message.id == id; });
    if (!isRanked || semanticTypes_.contains(id)) {
        return;
    }
    // Only an ask that failed may be put again: a pending one is already on its way, and one kept
    // local must not reach the provider.
    if (const auto ask = smartAsks_.constFind(id); ask != smartAsks_.cend() && *ask != InboxSmartAsk::failed) {
        return;
    }
    setAsk(id, InboxSmartAsk::pending);
    // If a batch is already running this starts nothing; the new ask waits as pending until that
    // batch ends and calls enrich() again.
    enrich(topReplies_);
}

QString InboxViewModel::smartFailure(const QString& id) const
{
    switch (smartAsks_.value(id, InboxSmartAsk::pending)) {
    case InboxSmartAsk::failed:
        return failedText();
    case InboxSmartAsk::keptLocal:
        return keptLocalText();
    case InboxSmartAsk::pending:
        break;
    }
    return {};
}

QVariantList InboxViewModel::topRepliesList() const
{
    QVariantList rows;
    const QLocale locale;
    for (const InboxMessage& message : topReplies_) {
        rows.append(QVariantMap {
            {QStringLiteral("id"), message.id},
            {QStringLiteral("sender"), message.sender},
            {QStringLiteral("subject"), message.subject},
            {QStringLiteral("snippet"), message.snippet},
            {QStringLiteral("receivedTime"),
                ClockTimeText::hourAndMinute(message.receivedAt.toLocalTime().time(), locale)},
            {QStringLiteral("isUnread"), message.isUnread},
        });
    }
    return rows;
}

QVariantMap InboxViewModel::semanticTypesMap() const
{
    QVariantMap types;
    for (auto type = semanticTypes_.cbegin(); type != semanticTypes_.cend(); ++type) {
        types.insert(type.key(), type.value());
    }
    return types;
}

QVariantMap InboxViewModel::smartAsksMap() const
{
    QVariantMap asks;
    for (auto ask = smartAsks_.cbegin(); ask != smartAsks_.cend(); ++ask) {
        asks.insert(ask.key(), inboxAskRawValue(ask.value()));
    }
    return asks;
}

InboxProviderState InboxViewModel::availability() const
{
    // The switch is tested first, so while the inbox is off its reason wins and Mail's data is not
    // looked for.
    if (!isEnabled_ || !isEnabled_()) {
        return InboxProviderState::disconnected(inboxSmartOffReason());
    }
    if (!hasAccess_ || !hasAccess_()) {
        return InboxProviderState::disconnected(noMailDataReason());
    }
    return InboxProviderState::connected();
}

void InboxViewModel::updateState()
{
    InboxProviderState state = availability();
    if (state.isConnected != state_.isConnected || state.reason != state_.reason) {
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }
    if (const bool allowed = isSmartAllowed(); allowed != isSmartAllowedNow_) {
        isSmartAllowedNow_ = allowed;
        Q_EMIT smartAllowedChanged();
    }
}

void InboxViewModel::setTopReplies(QList<InboxMessage> replies)
{
    if (replies != topReplies_) {
        topReplies_ = std::move(replies);
        Q_EMIT topRepliesChanged();
    }
}

void InboxViewModel::setAsk(const QString& id, InboxSmartAsk ask)
{
    if (const auto held = smartAsks_.constFind(id); held == smartAsks_.cend() || *held != ask) {
        smartAsks_.insert(id, ask);
        Q_EMIT smartAsksChanged();
    }
}

void InboxViewModel::cancelEnrichment()
{
    // The generation moves first, so an answer the cancellation gives at once finds its batch stale.
    ++lifecycleGeneration_;
    // Batch and call are both taken out before cancel() runs: an answer given inside it finds no
    // current batch, and the local pointer keeps the call alive until cancel() returns.
    if (const std::shared_ptr<Batch> batch = std::exchange(batch_, nullptr)) {
        batch->isCancelled = true;
        if (const std::shared_ptr<SmartDecisionCall> call = std::exchange(batch->call, nullptr)) {
            call->cancel();
        }
    }
}

void InboxViewModel::enrich(const QList<InboxMessage>& replies)
{
    if (provider_ == nullptr || !isSmartAllowed()) {
        return;
    }
    QList<InboxMessage> pending;
    for (const InboxMessage& message : replies) {
        // A message without an entry was never asked about; reading it as failed keeps it out of
        // the batch.
        if (smartAsks_.value(message.id, InboxSmartAsk::failed) == InboxSmartAsk::pending) {
            pending.append(message);
        }
    }
    if (pending.isEmpty() || batch_) {
        return;
    }
    batch_ = std::make_shared<Batch>();
    batch_->generation = lifecycleGeneration_;
    batch_->messages = std::move(pending);
    // runBatch() takes its batch by reference and resets batch_ at the end, so it needs this
    // separate pointer; given batch_ itself, its argument would turn null under it.
    const std::shared_ptr<Batch> batch = batch_;
    runBatch(batch);
}

void InboxViewModel::runBatch(const std::shared_ptr<Batch>& batch)
{
    while (!batch->isCancelled && batch->next < batch->messages.size()) {
        const InboxMessage message = batch->messages.at(batch->next++);
        if (!isCurrent(*batch, message.id)) {
            continue;
        }
        const QString question = InboxTriage::smartQuestion(message);
        if (holdsSecret(message, question)) {
            setAsk(message.id, InboxSmartAsk::keptLocal);
            continue;
        }
        // Both flags are set before decide(), which may answer before it returns.
        batch->isAwaitingAnswer = true;
        batch->isDeciding = true;
        std::shared_ptr<SmartDecisionCall> call = provider_->decide(SmartDecisionRequest {question, std::nullopt, {}},
            [guard = QPointer(this), batch, id = message.id](const SmartDecisionResult& result) {
                if (guard) {
                    guard->answer(batch, id, result);
                }
            });
        batch->isDeciding = false;
        // Still waiting means the answer comes later: the call is kept for cancelling, and
        // answer() resumes the batch. Otherwise the loop takes the next message itself, so
        // immediate answers do not nest one runBatch() inside another.
        if (batch->isAwaitingAnswer) {
            batch->call = std::move(call);
            return;
        }
    }
    // Also reached when a cancelled answer ended the batch. With A and B pending and A cancelled,
    // A is marked failed and enrich() starts a new batch for B. The recursion ends because every
    // ask put has left the pending state by then.
    if (batch->generation == lifecycleGeneration_ && batch_ == batch) {
        batch_.reset();
        enrich(topReplies_);
    }
}

bool InboxViewModel::holdsSecret(const InboxMessage& message, const QString& question) const
{
    // The full texts are tested beside the question because shortening could cut a secret in the
    // question down to a part the guard no longer recognises. The address is tested although the
    // question leaves it out.
    const std::array texts {
        message.sender, message.senderAddress.value_or(QString()), message.subject, message.snippet, question};
    return std::any_of(
        texts.begin(), texts.end(), [&](const QString& text) { return secretGuard_.finding(text).has_value(); });
}

void InboxViewModel::answer(const std::shared_ptr<Batch>& batch, const QString& id, const SmartDecisionResult& result)
{
    batch->isAwaitingAnswer = false;
    batch->call.reset();
    if (result.isCancelled) {
        // A cancellation the inbox did not ask for leaves the ask open to a retry.
        if (isCurrent(*batch, id)) {
            setAsk(id, InboxSmartAsk::failed);
        }
        batch->isCancelled = true;
    } else if (isCurrent(*batch, id)) {
        const std::optional<QString> type = result.decision ? result.decision->semanticType : std::nullopt;
        if (result.error) {
            setAsk(id,
                result.error->kind == SmartDecisionError::Kind::containsSecret ? InboxSmartAsk::keptLocal
                                                                               : InboxSmartAsk::failed);
        } else if (type && !type->isEmpty()) {
            // Both maps change before either signal, so a listener never sees a message with a
            // type and a pending ask at once.
            semanticTypes_.insert(id, *type);
            smartAsks_.remove(id);
            Q_EMIT semanticTypesChanged();
            Q_EMIT smartAsksChanged();
        } else {
            // An answer with neither an error nor a type counts as failed, which lets the user ask
            // again.
            setAsk(id, InboxSmartAsk::failed);
        }
    }
    if (!batch->isDeciding) {
        runBatch(batch);
    }
}

bool InboxViewModel::isCurrent(const Batch& batch, const QString& id) const
{
    // An id whose ask was cleared reads as failed here, so a late answer cannot bring it back.
    return !batch.isCancelled && batch.generation == lifecycleGeneration_
        && smartAsks_.value(id, InboxSmartAsk::failed) == InboxSmartAsk::pending;
}

} // namespace larkspire
