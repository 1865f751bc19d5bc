/*
 * Holds the list of tray items and the selection, saves the list when it changes and looks after
 * the files behind the items. Changes go through updateItems(), which also narrows the selection
 * and tells the callback; only the restore at start-up sets the list directly. Copying and
 * adopting run on the storage queue, and their results come back through deliverFromStorage() and
 * takeStorageResults(), so the jobs themselves do not touch the list. Placed files are released
 * only after they were listed or given up.
 */
#include "FileTrayViewModel.h"

#include "FileTrayBookmark.h"
#include "FileTrayStoredList.h"

#include "Foundation/Logging.h"
#include "Foundation/MainThread.h"
#include "Foundation/OwnerOnlyFiles.h"
#include "Platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

LARKSPIRE_LOGGER(lcFileTray, "larkspire.feature.filetray")

namespace larkspire {

namespace {

// A path the file system spells in bytes that are no UTF-8 would be kept as
// another path (the bytes replaced), so such files are not taken.
bool hasUtf8Path(const QUrl& url)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() returns a lazy object, and turning it into a QString is what runs the decoder;
    // without this variable hasError() would have nothing to report. A path with "%FF" becomes the
    // byte 0xFF, which UTF-8 does not allow, and gives false.
    [[maybe_unused]] const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace

FileTrayViewModel::FileTrayViewModel(UserDefaults& defaults, QUrl storageRootURL, QObject* parent)
    : QObject(parent), defaults_(defaults), storageRootURL_(std::move(storageRootURL))
{
    FileTrayStorage::removeAbandonedPartialCopies(storageRootURL_);
    restorePersistedItems();
}

FileTrayViewModel::~FileTrayViewModel()
{
    // Set first, so that results handled below save the list without calling completions or the
    // callback. The stop ends a copy early; adoptions take no stop token and are waited for. Once
    // the queue is idle, the last call handles the results whose posted call has not run, while
    // the members they use still exist.
    isEnding_ = true;
    storageStop_.request_stop();
    storageQueue_.waitUntilIdle();
    takeStorageResults();
}

void FileTrayViewModel::setSelectedItemIDs(QSet<QUuid> ids)
{
    // Ids that are not in the tray are accepted here and drop out when updateItems() next narrows
    // the selection.
    selectedItemIDs_.set(std::move(ids));
}

QList<FileTrayItem> FileTrayViewModel::selectedItems() const
{
    QList<FileTrayItem> selected;
    for (const FileTrayItem& item : items()) {
        if (selectedItemIDs().contains(item.id)) {
            selected.append(item);
        }
    }
    return selected;
}

std::optional<FileTrayItem> FileTrayViewModel::item(const QUuid& id) const
{
    for (const FileTrayItem& item : items()) {
        if (item.id == id) {
            return item;
        }
    }
    return std::nullopt;
}

bool FileTrayViewModel::containsAll(const QList<QUrl>& urls) const
{
    // all_of() is true for an empty range, so without this test an empty list would count as
    // contained.
    if (urls.isEmpty()) {
        return false;
    }
    QSet<QString> paths;
    for (const FileTrayItem& item : items()) {
        paths.insert(canonicalFilePath(item.url));
    }
    return std::all_of(
        urls.begin(), urls.end(), [&paths](const QUrl& url) { return paths.contains(canonicalFilePath(url)); });
}

void FileTrayViewModel::add(const QList<QUrl>& urls)
{
    add(urls, FileTrayRemovalPolicy::reference);
}

void FileTrayViewModel::add(const QList<QUrl>& urls, FileTrayRemovalPolicy policy)
{
    // Grows with each file taken, so a file given twice is added once: with a in the tray, the
    // list a, b, b adds only b.
    QSet<QString> paths;
    for (const FileTrayItem& item : items()) {
        paths.insert(canonicalFilePath(item.url));
    }
    QList<FileTrayItem> added;
    for (const QUrl& given : urls) {
        if (!given.isLocalFile()) {
            continue;
        }
        if (!hasUtf8Path(given)) {
            qCWarning(lcFileTray) << "skipped a file whose name is not UTF-8:" << privateValue(given);
            continue;
        }
        const QUrl url = standardizedFileURL(given);
        const QString path = canonicalFilePath(url);
        if (paths.contains(path)) {
            continue;
        }
        paths.insert(path);
        added.append(FileTrayItem::make(QUuid::createUuid(), url, policy));
    }
    if (added.isEmpty()) {
        return;
    }
    updateItems(items() + added);
}

void FileTrayViewModel::addReceivedFiles(const QList<QUrl>& urls, Completion done)
{
    if (urls.isEmpty()) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    storageQueue_.async([this, urls, root = storageRootURL_, done = std::move(done)] {
        QList<QUrl> adopted;
        std::optional<FileTrayStorageError> error;
        try {
            adopted = FileTrayStorage::adoptItems(urls, root);
        } catch (const FileTrayStorageError& failure) {
            error = failure;
        }
        // After a failure adopted is still empty, so nothing is listed. The files are released
        // only after add() has listed them; released earlier, they could be taken for untracked
        // ones by a clean-up. done runs last, when the list is up to date.
        deliverFromStorage([this, adopted, error, done] {
            if (!error) {
                add(adopted, FileTrayRemovalPolicy::deleteCopy);
            }
            FileTrayStorage::releasePlacedFiles(adopted);
            if (done && !isEnding_) {
                done(error);
            }
        });
    });
}

void FileTrayViewModel::keepCopy(const QUuid& id, Completion done)
{
    // A second request for an item already being copied joins the waiters of the first, so one
    // copy is made and its result answers both.
    if (const auto pending = copyOperations_.find(id); pending != copyOperations_.end()) {
        if (done) {
            pending->waiters.append(std::move(done));
        }
        return;
    }
    const std::optional<FileTrayItem> current = item(id);
    if (!current || current->removalPolicy != FileTrayRemovalPolicy::reference) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    const QUuid operationID = QUuid::createUuid();
    PendingCopy& pending = copyOperations_[id];
    pending.operationID = operationID;
    pending.sourceURL = current->url;
    if (done) {
        pending.waiters.append(std::move(done));
    }
    storageQueue_.async(
        [this, id, operationID, source = current->url, root = storageRootURL_, stop = storageStop_.get_token()] {
            QList<QUrl> copies;
            std::optional<FileTrayStorageError> error;
            try {
                copies = FileTrayStorage::importItems({source}, root, stop);
            } catch (const FileTrayStorageError& failure) {
                error = failure;
            }
            deliverFromStorage([this, id, operationID, copies, error] { finishCopy(id, operationID, copies, error); });
        });
}

void FileTrayViewModel::finishCopy(const QUuid& id, const QUuid& operationID, const QList<QUrl>& copies,
    const std::optional<FileTrayStorageError>& error)
{
    const auto pending = copyOperations_.find(id);
    // The result belongs to no pending run, so no item will list its copy, and the file is deleted
    // before it is released.
    if (pending == copyOperations_.end() || pending->operationID != operationID) {
        for (const QUrl& copy : copies) {
            FileTrayStorage::deleteIfStoredInTray(copy, storageRootURL_);
        }
        FileTrayStorage::releasePlacedFiles(copies);
        return;
    }
    // Copied out and erased before the waiters are called, so a waiter that calls keepCopy() again
    // does not join the run that has just finished.
    const PendingCopy operation = *pending;
    copyOperations_.erase(pending);
    if (!error && !copies.isEmpty()) {
        QList<FileTrayItem> updated = items();
        const auto listed = std::find_if(
            updated.begin(), updated.end(), [&id](const FileTrayItem& candidate) { return candidate.id == id; });
        // The item may have been removed, relinked or given another policy while the copy ran;
        // then the copy is deleted and the waiters still get no error. Otherwise the item keeps
        // its id and metadata but not its bookmark, which leads to the original:
        // restorePersistedItems() prefers a resolved bookmark to the path and would bring the
        // original back under deleteCopy.
        if (listed != updated.end() && listed->url == operation.sourceURL
            && listed->removalPolicy == FileTrayRemovalPolicy::reference) {
            *listed = FileTrayItem::make(
                id, copies.first(), FileTrayRemovalPolicy::deleteCopy, std::nullopt, listed->metadata);
            updateItems(std::move(updated));
        } else {
            FileTrayStorage::deleteIfStoredInTray(copies.first(), storageRootURL_);
        }
    }
    FileTrayStorage::releasePlacedFiles(copies);
    if (isEnding_) {
        return;
    }
    for (const Completion& waiter : operation.waiters) {
        waiter(error);
    }
}

// Called on the storage thread. The result is queued before the call is posted, so that call finds
// it unless an earlier one took it along; a later call may then find an empty list.
void FileTrayViewModel::deliverFromStorage(std::function<void()> result)
{
    {
        const std::scoped_lock guard(storageResultsLock_);
        storageResults_.push_back(std::move(result));
    }
    postToMainThread(this, [this] { takeStorageResults(); });
}

void FileTrayViewModel::takeStorageResults()
{
    std::vector<std::function<void()>> results;
    {
        // Swapped out so that results run without the lock. A completion that waited for the queue
        // while the lock was held would wait for a job that is itself waiting for the lock in
        // deliverFromStorage().
        const std::scoped_lock guard(storageResultsLock_);
        results.swap(storageResults_);
    }
    for (const std::function<void()>& result : results) {
        result();
    }
}

void FileTrayViewModel::remove(const FileTrayItem& item)
{
    // The policy of the listed item, never of the one given: a stale item
    // could name a newer file that took its name.
    const std::optional<FileTrayItem> listed = this->item(item.id);
    if (!listed) {
        return;
    }
    QList<FileTrayItem> remaining = items();
    remaining.removeIf([&item](const FileTrayItem& candidate) { return candidate.id == item.id; });
    // The list is shortened and stored before the file goes, so an end in between leaves a stray
    // file rather than an item without one.
    updateItems(std::move(remaining));
    removeStoredFiles({*listed});
}

void FileTrayViewModel::removeSelectedItems()
{
    if (selectedItemIDs().isEmpty()) {
        return;
    }
    QList<FileTrayItem> removed;
    QList<FileTrayItem> remaining;
    // Split before updateItems(), which drops the removed ids from the selection this loop reads.
    for (const FileTrayItem& item : items()) {
        (selectedItemIDs().contains(item.id) ? removed : remaining).append(item);
    }
    updateItems(std::move(remaining));
    removeStoredFiles(removed);
}

void FileTrayViewModel::removeAll()
{
    // The snapshot is needed because updateItems() empties the list. Moving originals to the Trash
    // has to come before the clean-up, which deletes the visible entries still in the folder
    // except those a running job placed.
    const QList<FileTrayItem> removed = items();
    updateItems({});
    removeStoredFiles(removed);
    FileTrayStorage::removeUntrackedItems({}, storageRootURL_);
}

void FileTrayViewModel::forgetMovedOutItems(const QList<FileTrayItem>& items)
{
    QSet<QUuid> forgotten;
    for (const FileTrayItem& item : items) {
        // Only moved originals are forgotten, and no file is touched, as removeStoredFiles() is
        // not called. Items under another policy stay listed.
        if (item.removalPolicy == FileTrayRemovalPolicy::trashMovedOriginal) {
            forgotten.insert(item.id);
        }
    }
    if (forgotten.isEmpty()) {
        return;
    }
    QList<FileTrayItem> remaining = this->items();
    remaining.removeIf([&forgotten](const FileTrayItem& item) { return forgotten.contains(item.id); });
    updateItems(std::move(remaining));
}

void FileTrayViewModel::relinkMovedReferences()
{
    QList<FileTrayItem> working = items();
    bool changed = false;
    // An item is relinked only when nothing exists at its path any more; a file that is there wins
    // over the bookmark. Items whose bookmark does not resolve stay as they are.
    for (FileTrayItem& item : working) {
        if (item.removalPolicy != FileTrayRemovalPolicy::reference || !item.bookmarkData
            || QFileInfo::exists(QDir::cleanPath(item.path()))) {
            continue;
        }
        const std::optional<FileTrayBookmark::Resolution> resolved = FileTrayBookmark::resolve(*item.bookmarkData);
        if (!resolved) {
            continue;
        }
        const QUrl url = standardizedFileURL(resolved->url);
        if (!QFileInfo::exists(QDir::cleanPath(url.toLocalFile()))) {
            continue;
        }
        // Compared with the working list, so items relinked earlier in this loop count: when two
        // bookmarks lead to one file, the first item gets it and the second keeps its old URL.
        const bool taken = std::any_of(working.cbegin(), working.cend(),
            [&item, &url](const FileTrayItem& other) { return other.id != item.id && other.url == url; });
        if (taken) {
            continue;
        }
        std::optional<QByteArray> bookmark = item.bookmarkData;
        // A stale bookmark did resolve, so it is kept when no fresh one can be made.
        if (resolved->isStale) {
            if (std::optional<QByteArray> fresh = FileTrayBookmark::create(url)) {
                bookmark = std::move(fresh);
            }
        }
        item = FileTrayItem::make(item.id, url, FileTrayRemovalPolicy::reference, bookmark, item.metadata);
        changed = true;
    }
    if (changed) {
        updateItems(std::move(working));
    }
}

void FileTrayViewModel::setMetadata(const FileShelfMetadata& metadata, const QUuid& id)
{
    QList<FileTrayItem> updated = items();
    const auto listed = std::find_if(
        updated.begin(), updated.end(), [&id](const FileTrayItem& candidate) { return candidate.id == id; });
    if (listed == updated.end()) {
        return;
    }
    *listed = FileTrayItem::make(listed->id, listed->url, listed->removalPolicy, listed->bookmarkData, metadata);
    updateItems(std::move(updated));
}

void FileTrayViewModel::toggleSelection(const FileTrayItem& item)
{
    QSet<QUuid> selection = selectedItemIDs();
    if (!selection.remove(item.id)) {
        selection.insert(item.id);
    }
    selectedItemIDs_.set(std::move(selection));
}

void FileTrayViewModel::selectAll()
{
    QSet<QUuid> selection;
    for (const FileTrayItem& item : items()) {
        selection.insert(item.id);
    }
    selectedItemIDs_.set(std::move(selection));
}

void FileTrayViewModel::setOnItemsChange(ItemsCallback callback)
{
    onItemsChange_ = std::move(callback);
    if (onItemsChange_) {
        onItemsChange_(items());
    }
}

void FileTrayViewModel::waitForStorage()
{
    // Waits for the jobs, not for their results: those are handled when the main thread runs the
    // posted calls, so the list may still be unchanged on return.
    storageQueue_.waitUntilIdle();
}

void FileTrayViewModel::restorePersistedItems()
{
    const QVariant stored = defaults_.storedValue(FileTrayStoredList::defaultsKey());
    if (!stored.isValid()) {
        return;
    }
    const QByteArray bytes = stored.toByteArray();
    // A value of another type counts as unreadable, like bytes that do not decode. The value is
    // removed only once a back-up has been written.
    const std::optional<QList<FileTrayStoredItem>> decoded
        = stored.typeId() == QMetaType::QByteArray ? FileTrayStoredList::decode(bytes) : std::nullopt;
    if (!decoded) {
        if (backUpUnreadableList(bytes)) {
            defaults_.removeValue(FileTrayStoredList::defaultsKey());
        }
        return;
    }
    QList<FileTrayItem> restored;
    restored.reserve(decoded->size());
    for (const FileTrayStoredItem& storedItem : *decoded) {
        std::optional<FileTrayBookmark::Resolution> resolved;
        if (storedItem.bookmarkData) {
            resolved = FileTrayBookmark::resolve(*storedItem.bookmarkData);
        }
        // The bookmark wins over the stored path, since it can follow a file that has moved; the
        // path serves when there is no bookmark or it does not resolve. A stale bookmark still
        // gives the URL but is not passed on to the item.
        const QUrl url = resolved ? resolved->url : QUrl::fromLocalFile(storedItem.path);
        const bool isStale = resolved && resolved->isStale;
        restored.append(FileTrayItem::make(storedItem.id, url, storedItem.removalPolicy,
            isStale ? std::nullopt : storedItem.bookmarkData, storedItem.metadata));
    }
    items_.set(std::move(restored));
    selectedItemIDs_.set({});
    updateSecurityScopedAccess({}, items());
}

bool FileTrayViewModel::backUpUnreadableList(const QByteArray& bytes) const
{
    // The back-up lies beside the tray folder, since inside it removeUntrackedItems() would delete
    // it as an unlisted entry. cleanPath() drops a closing slash first: path() gives "/a/tray" for
    // "/a/tray/" but "/a" for "/a/tray".
    const QString folder = QFileInfo(QDir::cleanPath(storageRootURL_.toLocalFile())).path();
    const QString path = folder + QStringLiteral("/FileTray-unreadable-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QStringLiteral(".json");
    if (!OwnerOnlyFiles::createFolder(folder) || !OwnerOnlyFiles::writeAtomically(path, bytes)) {
        qCWarning(lcFileTray) << "the stored tray cannot be read and could not be backed up; it is kept";
        return false;
    }
    qCWarning(lcFileTray) << "the stored tray cannot be read; it was kept in" << privateValue(path);
    return true;
}

void FileTrayViewModel::updateItems(QList<FileTrayItem> items)
{
    // Runs first because it compares the old list with the new one, and the old one is gone once
    // items_ is set.
    updateSecurityScopedAccess(this->items(), items);
    if (isEnding_) {
        // Only written: the program is ending, and no one is to act on it now.
        items_.setWithoutNotifying(std::move(items));
        persistItems();
        return;
    }
    items_.set(std::move(items));
    QSet<QUuid> selection;
    // Reads the member, as the parameter has been moved from. With A and B selected, a new list of
    // A and C leaves only A selected.
    for (const FileTrayItem& item : this->items()) {
        if (selectedItemIDs().contains(item.id)) {
            selection.insert(item.id);
        }
    }
    selectedItemIDs_.set(std::move(selection));
    persistItems();
    if (onItemsChange_) {
        onItemsChange_(this->items());
    }
}

void FileTrayViewModel::updateSecurityScopedAccess(const QList<FileTrayItem>& from, const QList<FileTrayItem>& to)
{
    QHash<QUuid, QUrl> newURLs;
    for (const FileTrayItem& item : to) {
        newURLs.insert(item.id, item.url);
    }
    // Old entries go before new ones are made: a relinked item keeps its id but has a new URL, and
    // the contains() test below would otherwise keep the old entry. An item turned into a copy
    // loses its entry and gets no new one.
    for (const FileTrayItem& item : from) {
        const auto listed = newURLs.constFind(item.id);
        if (listed == newURLs.constEnd() || *listed != item.url) {
            accessedSecurityScopedURLs_.remove(item.id);
        }
    }
    for (const FileTrayItem& item : to) {
        if (item.removalPolicy == FileTrayRemovalPolicy::reference && !accessedSecurityScopedURLs_.contains(item.id)) {
            accessedSecurityScopedURLs_.insert(item.id, item.url);
        }
    }
}

void FileTrayViewModel::persistItems()
{
    QList<FileTrayStoredItem> stored;
    stored.reserve(items().size());
    for (const FileTrayItem& item : items()) {
        stored.append(FileTrayStoredItem::from(item));
    }
    defaults_.setValue(FileTrayStoredList::defaultsKey(), FileTrayStoredList::encode(stored));
}

void FileTrayViewModel::removeStoredFiles(const QList<FileTrayItem>& items) const
{
    for (const FileTrayItem& item : items) {
        switch (item.removalPolicy) {
        case FileTrayRemovalPolicy::reference:
            break;
        case FileTrayRemovalPolicy::deleteCopy:
            if (const std::optional<QString> failure = FileTrayStorage::deleteStoredFile(item.url, storageRootURL_)) {
                qCWarning(lcFileTray).noquote() << QStringLiteral("Failed to delete File Tray copy: %1").arg(*failure);
            }
            break;
        case FileTrayRemovalPolicy::trashMovedOriginal:
            // Gives none for a file outside the tray folder or already gone; then nothing is moved
            // to the Trash and nothing is logged.
            if (const std::optional<QUrl> stored = FileTrayStorage::storedFileURL(item.url, storageRootURL_)) {
                QFile file(QDir::cleanPath(stored->toLocalFile()));
                if (!file.moveToTrash()) {
                    qCWarning(lcFileTray).noquote()
                        << QStringLiteral("Failed to move File Tray item to Trash: %1").arg(file.errorString());
                }
            }
            break;
        }
    }
}

} // namespace larkspire
