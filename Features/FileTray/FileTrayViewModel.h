#pragma once

// The file tray: the ordered files the user parked in the notch, the
// selection among them, the tray's persistence and the copies it is making.
// Every change of the list goes one way: access follows the new list, the
// list and the selection are published, the list is written to the user
// defaults ("settings.live.tray.persistedItems") and `onItemsChange` hears it.
// The restore at creation writes nothing and calls nobody.
//
// Removing an item applies its policy to its file: nothing for a reference,
// delete for the tray's own copy, the Trash for a moved original, and only
// for files inside the tray's folder. A stored list that cannot be read is
// kept in a backup file beside the folder before its key goes, since it is
// the only record of which files there belong to the tray.
//
// Copies (keepCopy) and moves (addReceivedFiles) run on the tray's storage
// queue; their results come back on the main thread and are checked against
// the list as it is then. As the tray ends, a copy under way stops and leaves
// nothing (its item stays a reference), a move ends, and what they did is
// listed and written, telling no one, before the tray goes. Main thread only.

#include "FileTrayItem.h"
#include "FileTrayStorage.h"

#include "Foundation/Published.h"
#include "Foundation/SerialQueue.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace larkspire {

class UserDefaults;

class FileTrayViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY itemsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
public:
    // Called with no error on success.
    using Completion = std::function<void(const std::optional<FileTrayStorageError>&)>;
    using ItemsCallback = std::function<void(const QList<FileTrayItem>&)>;

    // Removes the staging folders an interrupted import left, then restores the stored tray.
    FileTrayViewModel(UserDefaults& defaults, QUrl storageRootURL, QObject* parent = nullptr);
    ~FileTrayViewModel() override;

    const QList<FileTrayItem>& items() const { return items_.value(); }
    const QSet<QUuid>& selectedItemIDs() const { return selectedItemIDs_.value(); }
    void setSelectedItemIDs(QSet<QUuid> ids);
    QList<FileTrayItem> selectedItems() const;
    std::optional<FileTrayItem> item(const QUuid& id) const;
    const QUrl& storageRootURL() const { return storageRootURL_; }

    int count() const { return static_cast<int>(items_.value().size()); }
    bool isEmpty() const { return items_.value().isEmpty(); }
    int selectedCount() const { return static_cast<int>(selectedItemIDs_.value().size()); }

    // Whether every file is in the tray already; false for none.
    bool containsAll(const QList<QUrl>& urls) const;
    // Adds the files that are not in the tray yet as references.
    void add(const QList<QUrl>& urls);
    // Moves the files into the tray's folder and adds them as its own copies.
    void addReceivedFiles(const QList<QUrl>& urls, Completion done = {});
    // Turns a reference into a copy kept in the tray's folder; an unknown id or
    // another policy completes at once without error. Callers that ask while
    // the copy runs share it.
    void keepCopy(const QUuid& id, Completion done = {});
    void remove(const FileTrayItem& item);
    void removeSelectedItems();
    void removeAll();
    // Forgets the moved originals among items the user dragged out as a move.
    void forgetMovedOutItems(const QList<FileTrayItem>& items);
    // Follows references whose file was renamed in its folder.
    void relinkMovedReferences();
    void setMetadata(const FileShelfMetadata& metadata, const QUuid& id);
    void toggleSelection(const FileTrayItem& item);
    void selectAll();

    // Called at once with the current items, then after every update.
    void setOnItemsChange(ItemsCallback callback);

    // What QML and C++ subscribers follow.
    Published<QList<FileTrayItem>>& itemsPublisher() { return items_; }
    Published<QSet<QUuid>>& selectionPublisher() { return selectedItemIDs_; }

    // Waits for the storage queue; results are still delivered on the main loop. For tests.
    void waitForStorage();

Q_SIGNALS:
    void itemsChanged();
    void selectionChanged();

private:
    struct PendingCopy {
        QUuid operationID;
        QUrl sourceURL;
        QList<Completion> waiters;
    };

    void restorePersistedItems();
    bool backUpUnreadableList(const QByteArray& bytes) const;
    void updateItems(QList<FileTrayItem> items);
    void updateSecurityScopedAccess(const QList<FileTrayItem>& from, const QList<FileTrayItem>& to);
    void persistItems();
    void add(const QList<QUrl>& urls, FileTrayRemovalPolicy policy);
    void removeStoredFiles(const QList<FileTrayItem>& items) const;
    void finishCopy(const QUuid& id, const QUuid& operationID, const QList<QUrl>& copies,
        const std::optional<FileTrayStorageError>& error);
    // From the storage queue: `result` runs on the main thread's next turn, or as the tray ends.
    void deliverFromStorage(std::function<void()> result);
    void takeStorageResults();

    UserDefaults& defaults_;
    QUrl storageRootURL_;
    Published<QSet<QUuid>> selectedItemIDs_ {{}, [this] { Q_EMIT selectionChanged(); }};
    Published<QList<FileTrayItem>> items_ {{}, [this] { Q_EMIT itemsChanged(); }};
    // Access is a formality on this platform: it is always granted and only
    // booked, so it is released where an item leaves or moves.
    QHash<QUuid, QUrl> accessedSecurityScopedURLs_;
    QHash<QUuid, PendingCopy> copyOperations_;
    ItemsCallback onItemsChange_;
    // Set as the tray ends: what finishes then is listed and written, and no one is told.
    bool isEnding_ = false;
    std::stop_source storageStop_;
    std::mutex storageResultsLock_;
    std::vector<std::function<void()>> storageResults_;
    SerialQueue storageQueue_ {QStringLiteral("com.larkspire.filetray.storage")};
};

} // namespace larkspire
