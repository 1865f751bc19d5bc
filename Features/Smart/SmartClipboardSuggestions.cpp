/*
 * Builds candidate events from a clipboard observation, without state of its own beyond a constant
 * title table. Each builder starts from a fresh id and creation time, then fills in module,
 * priority, text and expiry. The local and the Smart builder both end in setAction(), which
 * derives kind and lifetime from the action, and both use the item's fingerprint for the content
 * hash. The secret warning sets these itself, because it is an alert although it carries an
 * action.
 */
#include "SmartClipboardSuggestions.h"

#include "Foundation/PerceivedCharacters.h"

#include <QHash>
#include <QUuid>

namespace larkspire {

namespace {

// The id is random, so two events built for one capture have different ids; what they can share is
// the content hash the builders add.
CandidateEvent baseEvent(const QDateTime& now)
{
    CandidateEvent event;
    event.id = QUuid::createUuid();
    event.createdAt = now;
    return event;
}

// Absent text stays absent instead of turning into an empty string; other text is limited to a
// prefix of detailLength, 120.
std::optional<QString> detail(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    return PerceivedCharacters::prefix(*text, SmartClipboardSuggestions::detailLength);
}

// Keeps action, kind and expiry in step: with an action the event is a suggestion that lasts 12
// seconds, without one an observation that lasts 6. Setting the action elsewhere would leave the
// other two stale.
void setAction(CandidateEvent& event, const std::optional<CandidateAction>& action, const QDateTime& now)
{
    event.action = action;
    event.kind = action ? EventKind::suggestion : EventKind::observation;
    // The lifetimes are seconds held as doubles; multiplying before the cast keeps fractions, so
    // 1.5 would give 1500 ms and not 1000.
    event.expiresAt = now.addMSecs(qint64(
        1000 * (action ? SmartClipboardSuggestions::actionLifetime : SmartClipboardSuggestions::observationLifetime)));
}

} // namespace

// Title and detail are fixed strings, and the finding's fingerprint is the one thing taken from
// the observation. Keep it so: anything else copied from the observation could carry the secret
// into the event.
CandidateEvent SmartClipboardSuggestions::secretWarning(const ClipboardObservation& observation, const QDateTime& now)
{
    CandidateEvent event = baseEvent(now);
    event.module = ModuleID::secretGuard;
    event.kind = EventKind::alert;
    event.expiresAt = now.addSecs(qint64(secretLifetime));
    event.deterministicPriority = 100;
    event.overrideClass = OverrideClass::critical;
    event.title = QStringLiteral("Possible secret copied");
    event.detail = QStringLiteral("Kept local. Not sent to Smart Mode.");
    event.action = CandidateAction {QStringLiteral("clear_clipboard"), QStringLiteral("Clear Clipboard"), true};
    // Only the keyed fingerprint: the capture's own is a plain hash of the
    // secret, which a stored copy would let anyone confirm a guess against.
    const std::optional<ClipboardSecretFinding>& finding = observation.analysis.secretFinding;
    // Without a finding or a fingerprint the hash stays at its default. A bare "secret." would
    // give unrelated secrets the same content hash.
    if (finding && !finding->fingerprint.isEmpty()) {
        event.contentHash = QStringLiteral("secret.") + finding->fingerprint;
    }
    return event;
}

CandidateEvent SmartClipboardSuggestions::localSuggestion(const ClipboardObservation& observation, const QDateTime& now)
{
    CandidateEvent event = baseEvent(now);
    event.module = ModuleID::clipboard;
    event.deterministicPriority = 55;
    event.overrideClass = OverrideClass::medium;
    event.title = title(observation.analysis.classification);
    event.detail = detail(observation.analysis.normalizedText);
    const QList<ClipboardAction>& actions = observation.analysis.actions;
    // Only the first local action is used, so the order of the analysis decides. The emptiness
    // check is needed because constFirst() requires an element; with no actions the event becomes
    // an observation.
    setAction(event, actions.isEmpty() ? std::nullopt : std::optional(converted(actions.constFirst())), now);
    event.contentHash = QStringLiteral("clipboard.") + observation.item.fingerprint;
    return event;
}

// The detail comes from judgedText, not from the observation's normalized text, so the event shows
// what the caller says was judged. The fixed priority, 38, is lower than the local suggestion's
// 55.
CandidateEvent SmartClipboardSuggestions::smartSuggestion(const ClipboardObservation& observation,
    const QString& judgedText, const SmartDecision& decision, bool withSemanticPriority, const QDateTime& now)
{
    CandidateEvent event = baseEvent(now);
    event.module = ModuleID::clipboard;
    event.deterministicPriority = 38;
    // When ranking by Smart priority is off, semanticPriority keeps its default, while confidence
    // and attention are still used below.
    if (withSemanticPriority) {
        event.semanticPriority = decision.normalizedSemanticPriority();
    }
    event.confidence = decision.confidence;
    // The limit is inclusive: attention 0.75 gives high, 0.74 or no attention gives medium.
    event.overrideClass
        = decision.attention && *decision.attention >= highAttention ? OverrideClass::high : OverrideClass::medium;
    // Resolved before the title because both title and kind depend on it. A proposal the lookup
    // does not accept counts as no action: the title then falls back to the semantic type, and the
    // event is an observation with the shorter lifetime.
    const std::optional<CandidateAction> action = recommendedAction(decision.bestAction, observation.analysis.actions);
    if (action) {
        event.title = action->title;
    } else if (decision.semanticType) {
        event.title = capitalizedWords(*decision.semanticType) + QStringLiteral(" copied");
    } else {
        event.title = QStringLiteral("Clipboard suggestion");
    }
    event.detail = detail(judgedText);
    setAction(event, action, now);
    event.contentHash = QStringLiteral("clipboard.") + observation.item.fingerprint;
    return event;
}

// The switch has no default case, so a compiler can warn when a new kind is left out. Plain text
// leaves the switch and reaches the empty return.
QString SmartClipboardSuggestions::title(ClipboardClassificationKind classification)
{
    switch (classification) {
    case ClipboardClassificationKind::url:
        return QStringLiteral("Link copied");
    case ClipboardClassificationKind::email:
        return QStringLiteral("Email address copied");
    case ClipboardClassificationKind::json:
        return QStringLiteral("Valid JSON copied");
    case ClipboardClassificationKind::uuid:
        return QStringLiteral("UUID copied");
    case ClipboardClassificationKind::color:
        return QStringLiteral("Color copied");
    case ClipboardClassificationKind::filePath:
        return QStringLiteral("File path copied");
    case ClipboardClassificationKind::shell:
        return QStringLiteral("Command copied");
    case ClipboardClassificationKind::address:
        return QStringLiteral("Address copied");
    case ClipboardClassificationKind::image:
        return QStringLiteral("Image copied");
    case ClipboardClassificationKind::plainText:
        break;
    }
    return {};
}

std::optional<QString> SmartClipboardSuggestions::recommendedActionTitle(const QString& id)
{
    // Built on the first call and constant afterwards. "save" and "save_for_later" share a title
    // but remain separate ids, since recommendedAction() passes the id on unchanged.
    static const QHash<QString, QString> titles {
        {QStringLiteral("open_url"), QStringLiteral("Open Link")},
        {QStringLiteral("copy_clean"), QStringLiteral("Copy Clean Text")},
        {QStringLiteral("copy_command"), QStringLiteral("Copy Command")},
        {QStringLiteral("format_json"), QStringLiteral("Format JSON")},
        {QStringLiteral("save"), QStringLiteral("Save for later")},
        {QStringLiteral("save_for_later"), QStringLiteral("Save for later")},
        {QStringLiteral("compose_email"), QStringLiteral("Compose Email")},
        {QStringLiteral("open_maps"), QStringLiteral("Open in Maps")},
        {QStringLiteral("search"), QStringLiteral("Search the Web")},
        {QStringLiteral("search_address"), QStringLiteral("Search Address")},
        {QStringLiteral("preview_color"), QStringLiteral("Preview Color")},
        {QStringLiteral("convert_color"), QStringLiteral("Convert Color")},
        {QStringLiteral("reveal_in_finder"), QStringLiteral("Show in Files")},
        {QStringLiteral("open_terminal"), QStringLiteral("Open Terminal")},
        {QStringLiteral("save_image"), QStringLiteral("Save Image")},
    };
    const auto found = titles.constFind(id);
    return found == titles.cend() ? std::nullopt : std::optional(*found);
}

std::optional<CandidateAction> SmartClipboardSuggestions::recommendedAction(
    const std::optional<CandidateAction>& best, const QList<ClipboardAction>& localActions)
{
    if (!best) {
        return std::nullopt;
    }
    // Of the proposal only the id is read: "open_url" becomes "Open Link" whatever title came with
    // it. An id missing from the table must match a local action, and one found in neither place
    // gives none.
    if (const std::optional<QString> known = recommendedActionTitle(best->id)) {
        return CandidateAction {best->id, *known, false};
    }
    for (const ClipboardAction& local : localActions) {
        if (local.id == best->id) {
            return converted(local);
        }
    }
    return std::nullopt;
}

CandidateAction SmartClipboardSuggestions::converted(const ClipboardAction& action)
{
    // Folds two flags into one: a destructive action asks for confirmation even if its own flag
    // does not.
    return {action.id, action.title, action.requiresConfirmation || action.isDestructive};
}

QString SmartClipboardSuggestions::capitalizedWords(const QString& text)
{
    // Lower-casing first makes "INVOICE number" come out as "Invoice Number". Only white space
    // starts a new word, so "e-mail" becomes "E-mail".
    QString result = text.toLower();
    bool atWordStart = true;
    for (QChar& character : result) {
        if (character.isSpace()) {
            atWordStart = true;
        } else if (atWordStart) {
            character = character.toUpper();
            atWordStart = false;
        }
    }
    return result;
}

} // namespace larkspire
