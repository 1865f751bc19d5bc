/*
 * Merges what several sources say about Focus into three published values: whether a mode is on,
 * its name and its identifier. Source handlers reduce their input to optional metadata and an
 * optional on or off, and report() posts that to merge(), so no source writes the values itself.
 * merge() resolves the mode, updates the names and passes a change of state to applyActivity(),
 * which on turning off keeps the previous mode named until a scheduled clear. File reads run on
 * `metadataQueue_`, which the destructor waits for.
 */
#include "DoNotDisturbManager.h"

#include "FocusMetadataReader.h"
#include "FocusPayloadReader.h"
#include "FocusStartupProbe.h"

#include "Foundation/MainThread.h"
#include "Platform/DoNotDisturbSource.h"
#include "Platform/FocusSystemRecords.h"
#include "Platform/FullDiskAccessAuthorization.h"

#include <QDir>
#include <QPointer>

namespace larkspire {

namespace {

// Without a records folder the result is empty, and the watch and the start-up probe are handed
// that empty path.
std::optional<QString> assertionsPath(const FocusSystemRecords& records)
{
    const std::optional<QString> folder = records.databaseFolder();
    return folder ? std::optional(QDir(*folder).filePath(FocusAssertionsReader::fileName())) : std::nullopt;
}

// Names the sources spell in several ways, as the notch shows them.
std::optional<QString> canonicalName(const QString& lowered)
{
    static const std::array<std::pair<const char*, const char*>, 13> names {{
        {"work", "Work"},
        {"personal", "Personal"},
        {"personal-time", "Personal"},
        {"reduce-interruptions", "Reduce Interruptions"},
        {"reduce interruptions", "Reduce Interruptions"},
        {"sleep", "Sleep"},
        {"sleep-mode", "Sleep"},
        {"driving", "Driving"},
        {"default", "Do Not Disturb"},
        {"dnd", "Do Not Disturb"},
        {"do-not-disturb", "Do Not Disturb"},
        {"do not disturb", "Do Not Disturb"},
        {"donotdisturb", "Do Not Disturb"},
    }};
    // The match is exact, so callers must pass trimmed, lower-case text: "sleep-mode" gives
    // "Sleep", while "Sleep-Mode" would find nothing.
    for (const auto& [alias, name] : names) {
        if (lowered == QLatin1String(alias)) {
            return QString::fromLatin1(name);
        }
    }
    return std::nullopt;
}

} // namespace

// The header declares `metadataQueue_` before `assertionsWatch_`, so the queue exists when the
// watch receives it; keep that order. The dependencies are held as references and must outlive the
// manager.
DoNotDisturbManager::DoNotDisturbManager(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      dependencies_(dependencies),
      assertionsWatch_(FocusAssertionsReader(assertionsPath(dependencies.records)), metadataQueue_,
          dependencies.scheduler, [this](const FocusAssertionState& state) { reportAssertion(state); })
{
    logStream_.onMetadataUpdate = [this](const FocusLogMetadata& metadata) { reportLogMetadata(metadata); };
    connect(&dependencies_.desktop, &DoNotDisturbSource::changed, this, &DoNotDisturbManager::reportDesktopState);
    connect(
        &dependencies_.records, &FocusSystemRecords::focusNotification, this, &DoNotDisturbManager::reportNotification);
}

DoNotDisturbManager::~DoNotDisturbManager()
{
    // The sources stop before the wait, so that the queue can drain. The wait matters because the
    // probe uses a raw pointer to the records on that queue.
    assertionsWatch_.stop();
    logStream_.onMetadataUpdate = nullptr;
    logStream_.stop();
    metadataQueue_.waitUntilIdle();
}

void DoNotDisturbManager::startMonitoring()
{
    if (isMonitoring_) {
        return;
    }
    // Set before the sources start, since the desktop and notification handlers drop whatever
    // arrives while this is false.
    isMonitoring_ = true;
    dependencies_.desktop.start();
    logStream_.start(dependencies_.records);
    probeRecentLog();
    assertionsWatch_.start();
}

void DoNotDisturbManager::stopMonitoring()
{
    if (!isMonitoring_) {
        return;
    }
    dependencies_.desktop.stop();
    logStream_.stop();
    assertionsWatch_.stop();
    cancelMetadataClear();
    isMonitoring_ = false;
    // Posted rather than done here, so that reports already waiting on the scheduler run first and
    // cannot bring a mode back after the reset.
    dependencies_.scheduler.post([guard = QPointer(this)] {
        DoNotDisturbManager* manager = guard.data();
        if (!manager) {
            return;
        }
        manager->active.setIfChanged(false);
        manager->modeIdentifier.setIfChanged(QString());
        manager->modeName.setIfChanged(QString());
    });
}

void DoNotDisturbManager::reportDesktopState()
{
    if (!isMonitoring_) {
        return;
    }
    report({rawValue(FocusModeType::doNotDisturb), std::nullopt}, dependencies_.desktop.isDoNotDisturbOn());
}

void DoNotDisturbManager::reportNotification(bool enabled, const QVariant& userInfo, const QVariant& object)
{
    if (!isMonitoring_) {
        return;
    }
    report(FocusPayloadReader::extract({userInfo, object}, logStream_.latestMetadata()), enabled);
}

void DoNotDisturbManager::reportAssertion(const FocusAssertionState& state)
{
    // An unreadable file matches neither branch and reports nothing, leaving the last known state
    // in place.
    if (state.kind == FocusAssertionState::Kind::on) {
        report({state.identifier, std::nullopt}, true);
    } else if (state.kind == FocusAssertionState::Kind::off) {
        report({}, false);
    }
}

void DoNotDisturbManager::reportLogMetadata(const FocusLogMetadata& metadata)
{
    const auto trimmed
        = [](const std::optional<QString>& text) { return text ? std::optional(text->trimmed()) : std::nullopt; };
    const FocusLogMetadata cleaned {trimmed(metadata.identifier), trimmed(metadata.name)};
    // A log update with only blank text counts as Focus being off: an identifier of spaces and no
    // name becomes an empty report with `false`. Either field with text counts as on.
    const bool says
        = (cleaned.identifier && !cleaned.identifier->isEmpty()) || (cleaned.name && !cleaned.name->isEmpty());
    report(says ? cleaned : FocusLogMetadata {}, says);
}

void DoNotDisturbManager::probeRecentLog()
{
    const std::optional<QString> path = assertionsPath(dependencies_.records);
    metadataQueue_.async([path, records = &dependencies_.records, guard = QPointer(this)] {
        // A readable assertions file already answers the question through the watch, so the recent
        // log is searched only without one.
        if (FocusAssertionsReader(path).readState().kind != FocusAssertionState::Kind::unreadable) {
            return;
        }
        const std::optional<FocusLogMetadata> found = FocusStartupProbe::run(*records);
        if (found) {
            // The guard is merely carried through the queue and tested on the main thread, where
            // the manager lives, so the test cannot race with its destruction.
            postToMainThread(nullptr, [guard, metadata = *found] {
                if (guard) {
                    guard->report(metadata, true);
                }
            });
        }
    });
}

void DoNotDisturbManager::report(const FocusLogMetadata& metadata, std::optional<bool> isActive)
{
    dependencies_.scheduler.post([guard = QPointer(this), metadata, isActive] {
        if (guard) {
            guard->merge(metadata, isActive);
        }
    });
}

void DoNotDisturbManager::merge(const FocusLogMetadata& metadata, std::optional<bool> isActive)
{
    std::optional<QString> identifier
        = metadata.identifier ? std::optional(metadata.identifier->trimmed()) : std::nullopt;
    // The bare prefix names no particular mode, so it is dropped and the name alone decides; with
    // no name either, the report can only switch Focus on or off.
    if (identifier && (identifier->isEmpty() || identifier->toLower() == u"com.apple.focus")) {
        identifier.reset();
    }
    const QString trimmedName = metadata.name ? metadata.name->trimmed() : QString();
    const std::optional<QString> name = trimmedName.isEmpty() ? std::nullopt : std::optional(trimmedName);

    const QString previousIdentifier = modeIdentifier.value();
    const QString previousName = modeName.value();
    const bool wasActive = active.value();

    // An on or off without a mode leaves the names alone. An empty "off" while "Work" is showing
    // turns `active` false and keeps "Work" until the clear.
    if (!identifier && !name) {
        if (isActive && *isActive != wasActive) {
            applyActivity(*isActive, previousIdentifier, previousName);
        }
        return;
    }
    const FocusModeType mode = FocusModes::resolve(identifier, name);
    // A reported identifier is published as it came, trimmed; the resolved mode's raw value stands
    // in when there was none.
    const QString resolvedIdentifier = identifier.value_or(rawValue(mode));
    const QString shownName = displayName(mode, trimmedName, resolvedIdentifier);
    if (resolvedIdentifier != previousIdentifier) {
        modeIdentifier.set(resolvedIdentifier);
    }
    if (shownName != previousName) {
        // The full words do not fit beside the camera housing.
        modeName.set(shownName.contains(u"Reduce Interruptions", Qt::CaseInsensitive)
                ? FocusModes::displayName(FocusModeType::reduceInterruptions)
                : shownName);
    }
    // Runs after the names are set, so whoever hears `active` turn on can already read the new
    // mode. When turning off, the earlier values are handed over because the report may have just
    // replaced them.
    if (isActive && *isActive != wasActive) {
        applyActivity(*isActive, previousIdentifier, previousName);
    }
}

void DoNotDisturbManager::applyActivity(bool isActive, const QString& previousIdentifier, const QString& previousName)
{
    active.set(isActive);
    if (isActive) {
        // Focus came back within the linger time, so the pending clear must not wipe the new
        // mode's name.
        metadataClear_.cancel();
        return;
    }
    // The mode that was on stays named until the clear.
    modeIdentifier.set(previousIdentifier);
    modeName.set(previousName);
    scheduleMetadataClear();
}

QString DoNotDisturbManager::displayName(
    FocusModeType mode, const QString& trimmedName, const QString& identifier) const
{
    if (mode == FocusModeType::custom) {
        // A name with a dot, such as "com.example.mode", looks like an identifier and is replaced
        // by "Focus".
        const QString fallback
            = !trimmedName.isEmpty() && !trimmedName.contains(u'.') ? trimmedName : QStringLiteral("Focus");
        if (!dependencies_.fullDiskAccess.hasPermission()) {
            return fallback;
        }
        // The user's own name for a custom mode wins when the configurations can be read and hold
        // a non-empty one.
        const std::optional<FocusModeConfiguration> configuration
            = dependencies_.modeConfigurations.modeConfiguration(trimmedName, identifier);
        return configuration && !configuration->name.isEmpty() ? configuration->name : fallback;
    }
    if (trimmedName.isEmpty()) {
        const QString builtIn = FocusModes::displayName(mode);
        return builtIn.isEmpty() ? QStringLiteral("Focus") : builtIn;
    }
    // Evens out the spelling of a built-in mode, so "DND" shows as "Do Not Disturb"; a spelling
    // outside the table is shown as reported.
    return canonicalName(trimmedName.trimmed().toLower()).value_or(trimmedName);
}

void DoNotDisturbManager::scheduleMetadataClear()
{
    cancelMetadataClear();
    metadataClear_ = dependencies_.scheduler.schedule(metadataLingerDuration, [guard = QPointer(this)] {
        if (guard) {
            guard->clearMetadataIfOff();
        }
    });
}

void DoNotDisturbManager::cancelMetadataClear()
{
    // Does nothing when no clear is pending, so stopping twice or scheduling afresh has no side
    // effect on the names.
    if (metadataClear_.isPending()) {
        metadataClear_.cancel();
        clearMetadataIfOff();
    }
}

void DoNotDisturbManager::clearMetadataIfOff()
{
    // Checked when the clear runs, not when it was scheduled, since Focus may have turned on in
    // between.
    if (!active.value()) {
        modeIdentifier.set(QString());
        modeName.set(QString());
    }
}

} // namespace larkspire
