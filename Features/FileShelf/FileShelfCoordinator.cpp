/*
 * Inspects the files in the tray off the main thread, stores what was read as metadata and turns
 * it into candidates. An item goes from needsInspection() through inspect() and a pool thread to
 * complete(); text with a suspected secret raises a local alert, other text goes to askSmart(),
 * whose answer ends in submitSuggestion(). Maps keyed by item hold the work under way and the
 * versions already inspected. generation_ grows with each start() and stop(), so results of an
 * earlier run are dropped. handleAction() leads an event's action back to its item.
 */
#include "Features/FileShelf/FileShelfCoordinator.h"

#include "Core/Data/ClipboardSecretFingerprinter.h"
#include "Core/Data/ClipboardSecretGuard.h"
#include "Core/Events/CandidateSink.h"
#include "Features/FileShelf/CancellableFileShelfTextRecognizer.h"
#include "Features/FileTray/FileTrayViewModel.h"
#include "Features/Smart/SmartDecisionProvider.h"
#include "Features/Smart/SmartSettingsStore.h"
#include "Foundation/MainThread.h"
#include "Foundation/PerceivedCharacters.h"
#include "Platform/DesktopWorkspace.h"

#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

namespace larkspire {

const QString FileShelfCoordinator::sourceAppLabel = QStringLiteral("File Shelf");

// The recognizer is shared with the pool thread's job, so the main thread can cancel it at any
// time and neither side can destroy it under the other.
struct FileShelfCoordinator::Inspection {
    std::shared_ptr<CancellableFileShelfTextRecognizer> recognizer;
};

namespace {

QString fileShelfNormalized(const QString& text)
{
    QString normalized = text;
    // Pairs go first: were single carriage returns replaced before them, "a\r\nb" would get two
    // line feeds instead of one.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.trimmed();
}

bool fileShelfFileExists(const FileTrayItem& item)
{
    return QFileInfo::exists(item.url.toLocalFile());
}

// "screenshot_receipt" → "Screenshot Receipt"; empty when nothing but separators.
QString fileShelfTitleWords(const QString& semanticType)
{
    QString words = semanticType;
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    words = words.trimmed().left(40);
    // Capitals inside a word are lowered too: "PDF_scan" becomes "Pdf Scan".
    bool startsWord = true;
    for (QChar& character : words) {
        character = startsWord ? character.toUpper() : character.toLower();
        startsWord = character.isSpace();
    }
    return words;
}

} // namespace

CandidateAction FileShelfCoordinator::showShelfAction()
{
    return {QStringLiteral("show_file_tray"), QStringLiteral("Show Shelf")};
}

CandidateAction FileShelfCoordinator::keepCopyAction()
{
    return {QStringLiteral("keep_file_copy"), QStringLiteral("Keep a Copy")};
}

CandidateAction FileShelfCoordinator::revealAction()
{
    return {QStringLiteral("reveal_in_finder"), QStringLiteral("Show in File Manager")};
}

FileShelfCoordinator::FileShelfCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      dependencies_(std::move(dependencies)),
      pool_(std::make_unique<QThreadPool>()),
      secretGuard_(std::make_unique<ClipboardSecretGuard>())
{
    if (!dependencies_.inspector) {
        dependencies_.inspector = &FileShelfInspector::inspect;
    }
    pool_->setObjectName(QStringLiteral("com.larkspire.fileshelf.inspection"));
    pool_->setThreadPriority(QThread::LowPriority);
    pool_->setMaxThreadCount(2);
}

// stop() cancels first so that the wait is short; the wait is needed because running jobs still
// use dependencies such as the recognition, which the recognizers hold by reference. Completions
// already posted find their QPointer null and do nothing.
FileShelfCoordinator::~FileShelfCoordinator()
{
    stop();
    pool_->waitForDone();
}

bool FileShelfCoordinator::isSmartFilesOn() const
{
    return dependencies_.settings.isSmartModeEnabled.value() && dependencies_.settings.isSmartFilesEnabled.value();
}

void FileShelfCoordinator::start()
{
    if (isRunning_) {
        return;
    }
    isRunning_ = true;
    ++generation_;
    observation_ = dependencies_.tray.itemsPublisher().subscribe(
        this, [this](const QList<FileTrayItem>& items) { handleItems(items); });
    const auto onSwitch = [this](const bool&) { handleSmartSwitches(); };
    featureObservation_.add(dependencies_.settings.isSmartModeEnabled.subscribe(
        this, onSwitch, {.dropFirst = true, .dropDuplicates = true}));
    featureObservation_.add(dependencies_.settings.isSmartFilesEnabled.subscribe(
        this, onSwitch, {.dropFirst = true, .dropDuplicates = true}));
    scheduleRevalidation();
}

// The generation changes before anything is cancelled, so a completion already posted to the main
// thread is refused by complete(). Secret alerts and the event memory are kept, so actions on
// events shown earlier still find their items; reset() is what empties them.
void FileShelfCoordinator::stop()
{
    ++generation_;
    isRunning_ = false;
    observation_ = {};
    featureObservation_.clear();
    revalidationTimer_.cancel();
    for (const std::shared_ptr<Inspection>& inspection : std::as_const(tasks_)) {
        inspection->recognizer->cancel();
    }
    tasks_.clear();
    inspectedURLs_.clear();
    inspectedVersions_.clear();
    for (const std::shared_ptr<SmartDecisionCall>& call : std::as_const(smartTasks_)) {
        call->cancel();
    }
    smartTasks_.clear();
    smartRequestIDs_.clear();
}

void FileShelfCoordinator::reset(bool resumeMonitoring)
{
    const bool wasRunning = isRunning_;
    stop();
    secretEventIDs_.clear();
    eventItems_.clear();
    eventOrder_.clear();
    dependencies_.candidates.remove(ModuleID::storage);
    dependencies_.candidates.remove(ModuleID::secretGuard);
    if (resumeMonitoring && wasRunning) {
        start();
    }
}

void FileShelfCoordinator::handleItems(const QList<FileTrayItem>& items)
{
    QSet<QUuid> listed;
    for (const FileTrayItem& item : items) {
        listed.insert(item.id);
    }
    // Ids are copied out first because the loop below removes entries from these same maps.
    QSet<QUuid> known;
    for (auto it = tasks_.cbegin(); it != tasks_.cend(); ++it) {
        known.insert(it.key());
    }
    for (auto it = inspectedURLs_.cbegin(); it != inspectedURLs_.cend(); ++it) {
        known.insert(it.key());
    }
    for (auto it = smartTasks_.cbegin(); it != smartTasks_.cend(); ++it) {
        known.insert(it.key());
    }
    for (const QUuid& id : std::as_const(known)) {
        if (listed.contains(id)) {
            continue;
        }
        cancelInspection(id);
        inspectedURLs_.remove(id);
        inspectedVersions_.remove(id);
        cancelSmartRequest(id);
        withdrawSecretAlert(id);
    }
    // Inspections under way for listed items go on. No new ones start from here while the switches
    // are off, but revalidate() does not ask the switches and reaches the items later.
    if (!isSmartFilesOn()) {
        stopSmartWork();
        return;
    }
    if (items.isEmpty()) {
        dependencies_.candidates.remove(ModuleID::storage);
        return;
    }
    for (const FileTrayItem& item : items) {
        if (needsInspection(item)) {
            inspect(item);
        }
    }
}

void FileShelfCoordinator::handleSmartSwitches()
{
    if (isSmartFilesOn()) {
        handleItems(dependencies_.tray.items());
    } else {
        stopSmartWork();
    }
}

// Ends requests and suggestions but no inspections, so the search for secrets in complete() goes
// on without Smart Mode.
void FileShelfCoordinator::stopSmartWork()
{
    for (const FileTrayItem& item : dependencies_.tray.items()) {
        cancelSmartRequest(item.id);
    }
    dependencies_.candidates.remove(ModuleID::storage);
}

void FileShelfCoordinator::scheduleRevalidation()
{
    // Each round sets the timer for the next one after its own work is done, so rounds cannot
    // overlap; stop() cancels the pending one.
    revalidationTimer_ = dependencies_.scheduler.scheduleWithTolerance(
        dependencies_.revalidationInterval, revalidationTolerance, weakly(this, [this] {
            if (!isRunning_) {
                return;
            }
            revalidate();
            scheduleRevalidation();
        }));
}

void FileShelfCoordinator::revalidate()
{
    dependencies_.tray.relinkMovedReferences();
    for (const FileTrayItem& item : dependencies_.tray.items()) {
        if (needsInspection(item)) {
            inspect(item);
        }
    }
}

// An item whose inspection is under way is left alone, since complete() compares versions itself;
// a new item, one with another URL or one without metadata is inspected without looking at the
// file.
bool FileShelfCoordinator::needsInspection(const FileTrayItem& item) const
{
    if (tasks_.contains(item.id)) {
        return false;
    }
    const auto recorded = inspectedURLs_.constFind(item.id);
    if (recorded == inspectedURLs_.cend() || *recorded != item.url) {
        return true;
    }
    if (!item.metadata) {
        return true;
    }
    const QString path = item.url.toLocalFile();
    // A missing file gives an empty version, which matches no metadata with a size or date;
    // without this test each round would inspect it again.
    if (!QFileInfo::exists(path)) {
        return false;
    }
    const FileShelfContentVersion present = FileShelfContentVersion::of(path);
    // The recorded version also knows the file's identity, so a file replaced by another of the
    // same size and date is noticed, which the metadata alone could not show.
    const auto version = inspectedVersions_.constFind(item.id);
    if (version != inspectedVersions_.cend() && !present.matches(*version)) {
        return true;
    }
    return !present.matches(*item.metadata);
}

void FileShelfCoordinator::inspect(const FileTrayItem& item)
{
    cancelSmartRequest(item.id);
    const quint64 generation = generation_;
    const QString path = item.url.toLocalFile();
    // Taken before the job starts, so complete() can tell whether the file changed while it waited
    // in the pool or was being read.
    const FileShelfContentVersion expected = FileShelfContentVersion::of(path);
    inspectedURLs_.insert(item.id, item.url);
    auto inspection = std::make_shared<Inspection>(
        Inspection {std::make_shared<CancellableFileShelfTextRecognizer>(dependencies_.recognition)});
    tasks_.insert(item.id, inspection);
    // The job gets copies and shared pointers and does not touch the coordinator; `guard` is
    // tested only back on the main thread, where the coordinator lives.
    pool_->start([guard = QPointer(this), inspector = dependencies_.inspector, recognizer = inspection->recognizer,
                     path, itemID = item.id, url = item.url, expected, generation] {
        if (recognizer->isCancelled()) {
            return;
        }
        FileShelfInspection result = inspector(path, *recognizer);
        if (recognizer->isCancelled()) {
            return;
        }
        postToMainThread(nullptr, [guard, result = std::move(result), itemID, url, expected, generation] {
            if (guard) {
                guard->complete(itemID, url, expected, result, generation);
            }
        });
    });
}

void FileShelfCoordinator::complete(const QUuid& itemID, const QUrl& url, const FileShelfContentVersion& expected,
    const FileShelfInspection& inspection, quint64 generation)
{
    if (generation != generation_) {
        return;
    }
    // Removed before the checks below, so needsInspection() can pick the item again if this
    // reading is dropped, as it does when the URL has changed.
    tasks_.remove(itemID);
    const std::optional<FileTrayItem> item = dependencies_.tray.item(itemID);
    if (!item || item->url != url) {
        return;
    }
    const FileShelfContentVersion present = FileShelfContentVersion::of(url.toLocalFile());
    // Three readings must agree: before the job, inside it and now. A 100-byte file that has grown
    // to 120 in the meantime is inspected anew, and its place in tasks_ is free by then.
    if (!expected.matches(present) || !expected.matches(inspection.metadata)) {
        inspect(*item); // changed while it was read
        return;
    }
    inspectedVersions_.insert(itemID, present);
    const QString text = inspection.ocrText ? fileShelfNormalized(*inspection.ocrText) : QString();
    FileShelfMetadata metadata = inspection.metadata;
    metadata.ocrCharacterCount = PerceivedCharacters::count(text);
    if (!text.isEmpty()) {
        // Text with a finding does not reach askSmart(), because this branch returns first. Only
        // the keyed fingerprint is passed on, and the metadata marks the item as sensitive.
        if (const std::optional<ClipboardSecretFinding> finding = secretGuard_->finding(text)) {
            metadata.ocrStatus = FileShelfOCRStatus::sensitive;
            dependencies_.tray.setMetadata(metadata, itemID);
            emitSecretAlert(itemID, dependencies_.fingerprinter.keyed(*finding).fingerprint);
            return;
        }
    }
    // This reading raised no finding, so an alert from an earlier one is taken back.
    withdrawSecretAlert(itemID);
    dependencies_.tray.setMetadata(metadata, itemID);
    if (isSmartFilesOn() && !text.isEmpty()) {
        if (const std::optional<FileTrayItem> stored = dependencies_.tray.item(itemID)) {
            askSmart(*stored, text, metadata, generation);
        }
    }
}

void FileShelfCoordinator::cancelInspection(const QUuid& itemID)
{
    if (const std::shared_ptr<Inspection> inspection = tasks_.take(itemID)) {
        inspection->recognizer->cancel();
    }
}

// Removing the request's id is what makes answer() refuse a reply that still arrives after the
// cancellation.
void FileShelfCoordinator::cancelSmartRequest(const QUuid& itemID)
{
    if (const std::shared_ptr<SmartDecisionCall> call = smartTasks_.take(itemID)) {
        call->cancel();
    }
    smartRequestIDs_.remove(itemID);
}

void FileShelfCoordinator::finishSmartRequest(const QUuid& itemID, const QUuid& requestID)
{
    // A late reply to an older request must not clear the entries of the newer one for the same
    // item.
    if (smartRequestIDs_.value(itemID) == requestID) {
        smartTasks_.remove(itemID);
        smartRequestIDs_.remove(itemID);
    }
}

void FileShelfCoordinator::askSmart(
    const FileTrayItem& item, const QString& text, const FileShelfMetadata& metadata, quint64 generation)
{
    const QUuid requestID = QUuid::createUuid();
    // Registered before decide(), which may reply before it returns; answer() would refuse a reply
    // with an unknown id.
    smartRequestIDs_.insert(item.id, requestID);
    const SmartDecisionRequest request {
        .text = text.left(smartTextLength), .sourceApp = sourceAppLabel, .localHints = {LocalHint::plainText}};
    const std::shared_ptr<SmartDecisionCall> call = dependencies_.provider.decide(request,
        weakly(this, [this, itemID = item.id, requestID, metadata, generation](const SmartDecisionResult& result) {
            if (result.isCancelled || result.error || !result.decision) {
                finishSmartRequest(itemID, requestID);
                return;
            }
            answer(itemID, requestID, metadata, generation, *result.decision);
            finishSmartRequest(itemID, requestID);
        }));
    // An answer may come before decide() returns; then the request is already finished.
    if (call && smartRequestIDs_.value(item.id) == requestID) {
        smartTasks_.insert(item.id, call);
    }
}

void FileShelfCoordinator::answer(const QUuid& itemID, const QUuid& requestID, const FileShelfMetadata& metadata,
    quint64 generation, const SmartDecision& decision)
{
    // Run, request and switches may have changed while the provider was deciding, so all are asked
    // again.
    if (generation != generation_ || smartRequestIDs_.value(itemID) != requestID || !isSmartFilesOn()) {
        return;
    }
    const std::optional<FileTrayItem> item = dependencies_.tray.item(itemID);
    if (!item || !FileShelfContentVersion::of(item->url.toLocalFile()).matches(metadata)) {
        return;
    }
    // 0.34 ends here, 0.35 goes on, and so does a decision that gives no actionability.
    if (decision.actionability && *decision.actionability < 0.35) {
        return;
    }
    submitSuggestion(*item, dependencies_.tray.count(), decision);
}

// The alert names neither the file nor the text found, and its deterministic priority is 100
// against a suggestion's 34.
void FileShelfCoordinator::emitSecretAlert(const QUuid& itemID, const QString& fingerprint)
{
    const QDateTime now = dependencies_.scheduler.wallNow();
    CandidateEvent alert;
    alert.id = QUuid::createUuid();
    alert.module = ModuleID::secretGuard;
    alert.kind = EventKind::alert;
    alert.createdAt = now;
    alert.expiresAt = now.addSecs(qint64(candidateLifetime));
    alert.deterministicPriority = 100.0;
    alert.overrideClass = OverrideClass::critical;
    alert.title = QStringLiteral("Possible secret in file");
    alert.detail = QStringLiteral("OCR stayed local and was not sent to Smart Mode.");
    alert.action = showShelfAction();
    // Without the install's key nothing of the secret is kept, not even as a hash.
    if (!fingerprint.isEmpty()) {
        alert.contentHash = QStringLiteral("shelf.secret.") + fingerprint;
    }
    // Remembered before submitting, so that an action on the event can be led back to the item
    // from the first moment.
    remember(alert.id, itemID);
    secretEventIDs_.insert(itemID, alert.id);
    dependencies_.candidates.submit(alert, QList<CandidateAction> {showShelfAction()});
}

void FileShelfCoordinator::submitSuggestion(const FileTrayItem& item, int itemCount, const SmartDecision& decision)
{
    const bool exists = fileShelfFileExists(item);
    const bool mayKeepCopy = item.removalPolicy == FileTrayRemovalPolicy::reference && exists;
    const QString best = decision.bestAction ? decision.bestAction->id : QString();
    // The shelf action is the fallback: a suggested "save" for an item not under the reference
    // policy, or a reveal of a missing file, ends up as Show Shelf.
    CandidateAction primary = showShelfAction();
    if ((best == QLatin1String("save") || best == QLatin1String("save_for_later")
            || best == QLatin1String("keep_file_copy"))
        && mayKeepCopy) {
        primary = keepCopyAction();
    } else if (best == QLatin1String("reveal_in_finder") && exists) {
        primary = revealAction();
    }

    // A semantic type "tax_form" gives "Tax Form in Shelf"; without one the title counts the
    // tray's files, as "1 file in Shelf" or "3 files in Shelf".
    const QString words = decision.semanticType ? fileShelfTitleWords(*decision.semanticType) : QString();
    const QString title = !words.isEmpty() ? words + QStringLiteral(" in Shelf")
        : itemCount == 1                   ? QStringLiteral("1 file in Shelf")
                                           : QStringLiteral("%1 files in Shelf").arg(itemCount);
    const bool usesSemanticPriority
        = dependencies_.settings.isSmartModeEnabled.value() && dependencies_.settings.isSmartPriorityEnabled.value();
    const QString status = item.metadata ? rawValue(item.metadata->ocrStatus) : QStringLiteral("pending");
    const int characters = item.metadata ? item.metadata->ocrCharacterCount : 0;
    const QDateTime now = dependencies_.scheduler.wallNow();
    // The content hash joins item id, reading status and character count, ending in ".pending.0"
    // without metadata, so equal readings of one item share a hash. An attention of 0.75 or more
    // raises the override class to high; a lower or absent one leaves it low.
    const CandidateEvent suggestion {
        .id = QUuid::createUuid(),
        .module = ModuleID::storage,
        .kind = EventKind::suggestion,
        .createdAt = now,
        .expiresAt = now.addSecs(qint64(candidateLifetime)),
        .deterministicPriority = 34.0,
        .semanticPriority = usesSemanticPriority ? decision.normalizedSemanticPriority() : std::nullopt,
        .confidence = decision.confidence,
        .overrideClass = decision.attention && *decision.attention >= 0.75 ? OverrideClass::high : OverrideClass::low,
        .title = title,
        .detail = item.displayName + QStringLiteral(" · ") + item.metadataSummary(),
        .action = primary,
        .contentHash = QStringLiteral("shelf.%1.%2.%3")
            .arg(item.id.toString(QUuid::WithoutBraces).toUpper(), status)
            .arg(characters),
    };
    QList<CandidateAction> actions {primary};
    if (primary.id != showShelfAction().id) {
        actions.append(showShelfAction());
    }
    if (mayKeepCopy && primary.id != keepCopyAction().id) {
        actions.append(keepCopyAction());
    }
    if (exists && primary.id != revealAction().id) {
        actions.append(revealAction());
    }
    remember(suggestion.id, item.id);
    dependencies_.candidates.submit(suggestion, actions);
}

void FileShelfCoordinator::withdraw(const QUuid& eventID)
{
    if (dependencies_.withdrawEvent) {
        dependencies_.withdrawEvent(eventID);
    }
}

// Keeps the last rememberedEventCount events; each call adds one id, so dropping the oldest one is
// enough to hold the limit. An action on a dropped event makes handleAction() return false.
void FileShelfCoordinator::remember(const QUuid& eventID, const QUuid& itemID)
{
    eventItems_.insert(eventID, itemID);
    eventOrder_.append(eventID);
    if (eventOrder_.size() > rememberedEventCount) {
        eventItems_.remove(eventOrder_.takeFirst());
    }
}

void FileShelfCoordinator::withdrawSecretAlert(const QUuid& itemID)
{
    const auto alert = secretEventIDs_.constFind(itemID);
    if (alert == secretEventIDs_.cend()) {
        return;
    }
    // Copied because erasing invalidates the iterator, and erased before the callback runs so that
    // a nested call finds no alert to withdraw twice.
    const QUuid eventID = *alert;
    secretEventIDs_.erase(alert);
    withdraw(eventID);
}

// True means the action was dealt with here, even if a reveal found no file; false is returned for
// forgotten events, items gone from the tray and unknown actions.
bool FileShelfCoordinator::handleAction(const CandidateAction& action, const CandidateEvent& event)
{
    const auto remembered = eventItems_.constFind(event.id);
    if (remembered == eventItems_.cend()) {
        return false;
    }
    const QUuid itemID = *remembered;
    const std::optional<FileTrayItem> item = dependencies_.tray.item(itemID);
    if (!item) {
        return false;
    }
    if (action.id == showShelfAction().id) {
        withdraw(event.id);
        if (dependencies_.showTray) {
            dependencies_.showTray();
        }
        return true;
    }
    if (action.id == keepCopyAction().id) {
        keepCopy(itemID);
        return true;
    }
    if (action.id == revealAction().id) {
        if (fileShelfFileExists(*item) && dependencies_.workspace != nullptr) {
            dependencies_.workspace->revealFile(item->url);
        }
        return true;
    }
    return false;
}

// The outcome comes through a callback; success shows nothing here, and a failure is described
// through showCopyFailure where that is set.
void FileShelfCoordinator::keepCopy(const QUuid& itemID)
{
    dependencies_.tray.keepCopy(itemID, weakly(this, [this](const std::optional<FileTrayStorageError>& failure) {
        if (failure && dependencies_.showCopyFailure) {
            dependencies_.showCopyFailure(failure->description());
        }
    }));
}

} // namespace larkspire
