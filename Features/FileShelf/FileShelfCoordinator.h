#pragma once

// Keeps the file tray's items described and, with Smart files on (Smart mode
// and Smart files both switched on), turns what a file shows into a
// suggestion. Each item's file is inspected off the main thread when the item
// arrives, moves or changes, and the resulting metadata is stored on the item.
// The recognised text leaves the coordinator only to the secret guard and,
// without a secret, cut to 512 characters, to the Smart decision provider; a
// secret gives the local alert "Possible secret in file" and nothing is sent.
//
// Every start and stop raises the generation, so an inspection or Smart answer
// begun before is dropped when it ends; results are taken only while the
// generation, the item's URL, the file's version and (for answers) the item's
// request still agree. At most one inspection and one Smart request run per
// item. Main thread only; inspections run on a thread pool at low priority.

#include "Core/Smart/CandidateAction.h"
#include "Core/Smart/CandidateEvent.h"
#include "Features/FileShelf/FileShelfContentVersion.h"
#include "Features/FileShelf/FileShelfInspector.h"
#include "Features/FileTray/FileTrayItem.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>

class QThreadPool;

namespace larkspire {

class CandidateSink;
class ClipboardSecretFingerprinter;
class ClipboardSecretGuard;
class DesktopWorkspace;
class FileTrayViewModel;
class ImageTextRecognition;
class SmartDecisionCall;
class SmartDecisionProvider;
class SmartSettingsStore;
struct SmartDecision;

class FileShelfCoordinator : public QObject {
    Q_OBJECT
public:
    static constexpr double defaultRevalidationInterval = 2.0;
    // How late or early a revalidation may run, so that the loop wakes once for it and other work due then.
    static constexpr double revalidationTolerance = 0.5;
    static constexpr int smartTextLength = 512;
    static constexpr int rememberedEventCount = 16;
    static constexpr double candidateLifetime = 600;
    static const QString sourceAppLabel;

    // One inspection of the file at a path, run on a pool thread.
    using Inspector = std::function<FileShelfInspection(const QString& path, CancellableFileShelfTextRecognizer&)>;

    struct Dependencies {
        FileTrayViewModel& tray;
        SmartDecisionProvider& provider;
        SmartSettingsStore& settings;
        CandidateSink& candidates;
        // Withdraws one submitted candidate by its id.
        std::function<void(const QUuid&)> withdrawEvent;
        const ImageTextRecognition& recognition;
        ClipboardSecretFingerprinter& fingerprinter;
        Scheduler& scheduler;
        // Brings the file tray up in the notch.
        std::function<void()> showTray;
        DesktopWorkspace* workspace = nullptr;
        // Tells the person why a copy could not be kept.
        std::function<void(const QString&)> showCopyFailure;
        // Empty: FileShelfInspector::inspect.
        Inspector inspector;
        double revalidationInterval = defaultRevalidationInterval;
    };

    explicit FileShelfCoordinator(Dependencies dependencies, QObject* parent = nullptr);
    ~FileShelfCoordinator() override;

    void start();
    void stop();
    bool isRunning() const { return isRunning_; }
    // Forgets everything and withdraws its candidates; runs again when asked and it was running.
    void reset(bool resumeMonitoring);
    // Performs a shelf action of an event this coordinator submitted; false hands it on.
    bool handleAction(const CandidateAction& action, const CandidateEvent& event);

    // The shelf's actions.
    static CandidateAction showShelfAction();
    static CandidateAction keepCopyAction();
    static CandidateAction revealAction();

    // What the pool is running, for tests that wait for it.
    QThreadPool& inspectionPool() const { return *pool_; }

private:
    struct Inspection;

    bool isSmartFilesOn() const;
    void handleItems(const QList<FileTrayItem>& items);
    void handleSmartSwitches();
    void stopSmartWork();
    void revalidate();
    void scheduleRevalidation();
    bool needsInspection(const FileTrayItem& item) const;
    void inspect(const FileTrayItem& item);
    void complete(const QUuid& itemID, const QUrl& url, const FileShelfContentVersion& expected,
        const FileShelfInspection& inspection, quint64 generation);
    void cancelInspection(const QUuid& itemID);
    void cancelSmartRequest(const QUuid& itemID);
    void finishSmartRequest(const QUuid& itemID, const QUuid& requestID);
    void askSmart(const FileTrayItem& item, const QString& text, const FileShelfMetadata& metadata, quint64 generation);
    void answer(const QUuid& itemID, const QUuid& requestID, const FileShelfMetadata& metadata, quint64 generation,
        const SmartDecision& decision);
    void emitSecretAlert(const QUuid& itemID, const QString& fingerprint);
    void submitSuggestion(const FileTrayItem& item, int itemCount, const SmartDecision& decision);
    void remember(const QUuid& eventID, const QUuid& itemID);
    void withdrawSecretAlert(const QUuid& itemID);
    void withdraw(const QUuid& eventID);
    void keepCopy(const QUuid& itemID);

    Dependencies dependencies_;
    std::unique_ptr<QThreadPool> pool_;
    std::unique_ptr<ClipboardSecretGuard> secretGuard_;
    bool isRunning_ = false;
    Subscription observation_;
    SubscriptionBag featureObservation_;
    DelayedTask revalidationTimer_;
    QHash<QUuid, std::shared_ptr<Inspection>> tasks_;
    QHash<QUuid, QUrl> inspectedURLs_;
    QHash<QUuid, FileShelfContentVersion> inspectedVersions_;
    QHash<QUuid, std::shared_ptr<SmartDecisionCall>> smartTasks_;
    QHash<QUuid, QUuid> smartRequestIDs_;
    QHash<QUuid, QUuid> eventItems_;
    QList<QUuid> eventOrder_;
    quint64 generation_ = 0;
    QHash<QUuid, QUuid> secretEventIDs_;
};

} // namespace larkspire
