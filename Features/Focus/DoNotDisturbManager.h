#pragma once

// The one answer to whether a Focus (Do Not Disturb) mode is on, and which.
// Every source ends in one merge, report(), which takes effect on a later turn
// of the main loop in the order the reports arrive:
//
// - the desktop's Do Not Disturb switch (DoNotDisturbSource), reported as the
//   Do Not Disturb mode;
// - where the platform keeps Focus records of its own (FocusSystemRecords):
//   its Focus notifications and their payloads, its assertions file (watched
//   and polled), its live Focus log and, at start while the assertions file
//   cannot be read, its recent Focus log.
//
// When Focus turns off, the mode that was on stays published for 2 seconds.
// Main thread only.

#include "FocusAssertionsWatch.h"
#include "FocusLogMetadata.h"
#include "FocusLogStream.h"
#include "FocusModeType.h"

#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"

#include <QObject>

#include <memory>
#include <optional>

namespace larkspire {

class DoNotDisturbSource;
class FocusMetadataReader;
class FocusSystemRecords;
class FullDiskAccessAuthorization;

class DoNotDisturbManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDoNotDisturbActive READ isDoNotDisturbActive NOTIFY isDoNotDisturbActiveChanged)
    Q_PROPERTY(QString currentFocusModeName READ currentFocusModeName NOTIFY currentFocusModeNameChanged)
    Q_PROPERTY(
        QString currentFocusModeIdentifier READ currentFocusModeIdentifier NOTIFY currentFocusModeIdentifierChanged)
public:
    static constexpr double metadataLingerDuration = 2.0;

    struct Dependencies {
        DoNotDisturbSource& desktop;
        FocusSystemRecords& records;
        FocusMetadataReader& modeConfigurations;
        const FullDiskAccessAuthorization& fullDiskAccess;
        Scheduler& scheduler;
    };

    explicit DoNotDisturbManager(Dependencies dependencies, QObject* parent = nullptr);
    ~DoNotDisturbManager() override;

    bool isMonitoring() const { return isMonitoring_; }
    void startMonitoring();
    void stopMonitoring();

    // One report of a source; `isActive` absent: it says nothing about whether Focus is on.
    void report(const FocusLogMetadata& metadata, std::optional<bool> isActive);

    bool isDoNotDisturbActive() const { return active.value(); }
    QString currentFocusModeName() const { return modeName.value(); }
    QString currentFocusModeIdentifier() const { return modeIdentifier.value(); }

    Published<bool> active {false, [this] { Q_EMIT isDoNotDisturbActiveChanged(); }};
    Published<QString> modeName {QString(), [this] { Q_EMIT currentFocusModeNameChanged(); }};
    Published<QString> modeIdentifier {QString(), [this] { Q_EMIT currentFocusModeIdentifierChanged(); }};

Q_SIGNALS:
    void isDoNotDisturbActiveChanged();
    void currentFocusModeNameChanged();
    void currentFocusModeIdentifierChanged();

private:
    void merge(const FocusLogMetadata& metadata, std::optional<bool> isActive);
    QString displayName(FocusModeType mode, const QString& trimmedName, const QString& identifier) const;
    void applyActivity(bool isActive, const QString& previousIdentifier, const QString& previousName);
    void reportDesktopState();
    void reportNotification(bool enabled, const QVariant& userInfo, const QVariant& object);
    void reportAssertion(const FocusAssertionState& state);
    void reportLogMetadata(const FocusLogMetadata& metadata);
    void probeRecentLog();
    void scheduleMetadataClear();
    // A cancelled clear acts at once, and only while Focus is still off.
    void cancelMetadataClear();
    void clearMetadataIfOff();

    Dependencies dependencies_;
    // File reads and the start-up probe.
    SerialQueue metadataQueue_ {QStringLiteral("com.larkspire.focus.metadata")};
    FocusLogStream logStream_;
    FocusAssertionsWatch assertionsWatch_;
    DelayedTask metadataClear_;
    bool isMonitoring_ = false;
};

} // namespace larkspire
