/*
 * Merges what the preferences file, the log stream and the menu-bar item say into one tracked
 * timer. The sources choose the timer through beginTracking and report its time through
 * recordRemaining, which settles whether it is paused; publishCurrentSnapshot then builds a
 * snapshot, steadies it against the last one, and publish passes on changes. start() gives the run
 * a generation that callbacks carry and check, so work left from an earlier run does nothing.
 * teardown() puts the state back to empty without publishing.
 */
#include "ClockTimerMonitorCore.h"

#include "ClockTimerLogMessages.h"

#include "Foundation/Logging.h"

#include <QProcess>
#include <QTimer>

#include <cmath>

namespace larkspire {

LARKSPIRE_LOGGER(lcClockTimerMonitor, "larkspire.feature.timer")

namespace {

using ClockState = ClockPreferencesTimer::State;

// Halves away from zero; not a number and below zero count as 0.
double clockWholeSeconds(double seconds)
{
    const double whole = std::round(seconds);
    return std::isnan(whole) || whole < 0 ? 0 : whole;
}

double clockSecondsUntil(const QDateTime& end, const QDateTime& now)
{
    // An end already past counts as 0; 1500 ms ahead gives 1.5.
    return std::max(static_cast<double>(now.msecsTo(end)) / 1000.0, 0.0);
}

QString clockTrimmedIdentifier(QString text)
{
    // Only the ends are trimmed: " <AB-1>" becomes "AB-1". Text made of nothing but these
    // characters comes out empty, which callers take as no identifier.
    const auto isTrimmed = [](QChar c) { return c == u' ' || c == u'<' || c == u'>'; };
    qsizetype first = 0;
    while (first < text.size() && isTrimmed(text.at(first))) {
        ++first;
    }
    qsizetype last = text.size();
    while (last > first && isTrimmed(text.at(last - 1))) {
        --last;
    }
    return text.mid(first, last - first);
}

// A date this far off stands for "never" rather than overflowing QDateTime.
QDateTime clockEndDate(const QDateTime& now, double seconds)
{
    constexpr double longest = 1e12;
    // The cap comes before the cast, because a double too large for qint64 has no defined
    // conversion; 1e12 s are 1e15 ms, which fits.
    return now.addMSecs(static_cast<qint64>(std::min(seconds, longest) * 1000));
}

} // namespace

ClockTimerMonitorCore::ClockTimerMonitorCore(ClockTimerMonitor& owner, ClockTimerMonitor::Configuration configuration)
    : owner_(owner), configuration_(std::move(configuration))
{
}

ClockTimerMonitorCore::~ClockTimerMonitorCore() = default;

// Runs `work` once after `delay` seconds (3.2 becomes 3200 ms) if generation `g` is still current
// by then. The caller owns the timer, and destroying it cancels the work. Work that gives up its
// own timer must use deleteLater, since it runs inside that timer's signal.
std::unique_ptr<QTimer> ClockTimerMonitorCore::later(double delay, const QUuid& g, std::function<void()> work)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, [this, g, work = std::move(work)] {
        if (lifecycle_.isCurrent(g)) {
            work();
        }
    });
    timer->start(static_cast<int>(std::round(delay * 1000)));
    return timer;
}

void ClockTimerMonitorCore::start()
{
    // A second start keeps the present run, its child process and its tracked timer.
    if (lifecycle_.isMonitoring) {
        return;
    }
    lifecycle_.isMonitoring = true;
    lifecycle_.generation = QUuid::createUuid();
    const QUuid g = lifecycle_.generation;
    // The owner takes over this generation before the first reading, so what this run delivers is
    // stamped with it.
    owner_.renewCallbackGeneration(g);
    // The file is read before the other sources start, so that their first readings already find
    // its title, duration and paused state.
    reloadPreferencesTimer();
    startPreferencesMonitor(g);
    const bool streams = startLogStream(g);
    const bool trusted = configuration_.accessibility->isProcessTrusted();
    if (!streams && trusted) {
        startAccessibilityFallbackIfPossible(g);
    }
    // Said even while the log stream runs, as the menu-bar reading that would replace the stream
    // is not available without trust.
    if (!trusted) {
        postAccessibilityWarningIfNeeded();
    }
}

void ClockTimerMonitorCore::stop()
{
    // Stopping when nothing runs keeps the generation but still tears down, which then finds
    // nothing to do.
    if (lifecycle_.isMonitoring) {
        lifecycle_.isMonitoring = false;
        lifecycle_.generation = QUuid::createUuid();
    }
    owner_.renewCallbackGeneration(lifecycle_.generation);
    teardown();
}

void ClockTimerMonitorCore::finish()
{
    // The owner's callback generation is left alone here: its destructor has renewed it before
    // asking for this.
    lifecycle_.isMonitoring = false;
    lifecycle_.generation = QUuid::createUuid();
    teardown();
}

void ClockTimerMonitorCore::teardown()
{
    // Pending restarts and clears go first, so nothing can bring the log tool back after it is
    // stopped.
    logRestart_.reset();
    completionClear_.reset();
    stopLogStream();
    accessibilityTicker_.reset();
    fileMonitor_.reset();
    menuBarTimerItem_.reset();
    preferencesTimer_.reset();
    forgetTrackedTimer();
    // Nothing is published on the way down. With the last snapshot forgotten, the first one of the
    // next run goes out even if it equals the last of this run.
    lastPublishedSnapshot_.reset();
}

void ClockTimerMonitorCore::forgetTrackedTimer()
{
    // The silent half of clearTrackedTimer, which also publishes that there is no timer.
    trackedTimerID_.reset();
    preferredTitle_.reset();
    preferredDuration_.reset();
    totalDurationHint_.reset();
    currentRemaining_.reset();
    currentPausedState_ = false;
}

ClockTimerMonitor::State ClockTimerMonitorCore::state() const
{
    const bool running = logProcess_ && logProcess_->state() != QProcess::NotRunning;
    return {running, running ? logProcess_->processId() : 0, logBuffer_.size(), accessibilityTicker_ != nullptr,
        trackedTimerID_, currentRemaining_};
}

// Preferences

void ClockTimerMonitorCore::reloadPreferencesTimer()
{
    // The earlier reading is kept to see below whether the duration changed.
    const std::optional<ClockPreferencesTimer> old = preferencesTimer_;
    preferencesTimer_ = ClockTimerPreferences::load(configuration_.metadataFilePath);
    if (!preferencesTimer_) {
        totalDurationHint_.reset();
        // A timer tracked by its identifier outlives a file that cannot be read; only without one
        // is "no timer" published.
        if (!trackedTimerID_) {
            publish(std::nullopt);
        }
        return;
    }
    const ClockPreferencesTimer timer = *preferencesTimer_;
    if (!trackedTimerID_ && timer.isActive()) {
        beginTracking(timer.identifier);
    }
    if (timer.duration > 0) {
        // The hint only grows here: after 300 a reading of 240 leaves it at 300, until another
        // timer is tracked or the tracked one is forgotten.
        totalDurationHint_ = std::max(totalDurationHint_.value_or(0), timer.duration);
    }
    switch (timer.state) {
    case ClockState::unknown:
        break;
    case ClockState::stopped:
        // A stop in the file clears the timer only when no time is left on it and no clear is
        // pending; a pending clear keeps the finished timer visible for its full delay.
        if (!completionClear_ && currentRemaining_.value_or(0) <= 0) {
            clearTrackedTimer();
        }
        break;
    case ClockState::running:
        currentPausedState_ = false;
        // A snapshot's end date is the present time plus the last reading, so an unchanged running
        // timer is not published again from here.
        if ((!old || old->duration != timer.duration) && currentRemaining_) {
            publishCurrentSnapshot();
        }
        break;
    case ClockState::paused:
        currentPausedState_ = true;
        if (currentRemaining_) {
            publishCurrentSnapshot();
        }
        break;
    case ClockState::fired:
        // Without a reading, "fired" counts as one of 0 s, which publishes the end and schedules
        // the clear. A reading of 0 only restarts the clear delay, and one above 0 is left as it
        // is.
        if (!currentRemaining_) {
            recordRemaining(0, false);
        } else if (*currentRemaining_ <= 0) {
            scheduleCompletionClear();
        }
        break;
    }
}

void ClockTimerMonitorCore::startPreferencesMonitor(const QUuid& g)
{
    // Keeps a watch that already exists; without a factory the file is read at start only.
    if (fileMonitor_ || !configuration_.makeFileWatch) {
        return;
    }
    std::unique_ptr<FileChangeWatch> watch = configuration_.makeFileWatch();
    const bool watching = watch->watch(configuration_.metadataFilePath, [this, g] {
        if (lifecycle_.isCurrent(g)) {
            reloadPreferencesTimer();
        }
    });
    // Failing to watch is not fatal: the watch is dropped and the other sources go on.
    if (!watching) {
        qCDebug(lcClockTimerMonitor) << "Timer preferences file is not available at"
                                     << privateValue(configuration_.metadataFilePath);
        return;
    }
    fileMonitor_ = std::move(watch);
}

// Log stream

bool ClockTimerMonitorCore::startLogStream(const QUuid& g)
{
    // True means a log tool is running, whether started now or before.
    if (logProcess_ && logProcess_->state() != QProcess::NotRunning) {
        return true;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(configuration_.logToolPath);
    process->setArguments({QStringLiteral("stream"), QStringLiteral("--style"), QStringLiteral("ndjson"),
        QStringLiteral("--predicate"), QStringLiteral("subsystem == \"com.apple.mobiletimer.logging\""),
        QStringLiteral("--level"), QStringLiteral("debug")});
    // An unread pipe would stop the tool once it fills.
    process->setStandardErrorFile(QProcess::nullDevice());
    // The handlers hold the plain pointer, which stays valid when ownership moves to logProcess_
    // and lets the termination handler tell which process ended.
    QProcess* started = process.get();
    connect(started, &QProcess::readyReadStandardOutput, this, [this, started, g] {
        // Read before the generation check, so the pipe is emptied even when the bytes are no
        // longer wanted.
        const QByteArray bytes = started->readAllStandardOutput();
        if (lifecycle_.isCurrent(g) && !bytes.isEmpty()) {
            consumeLogData(bytes);
        }
    });
    connect(started, &QProcess::finished, this, [this, started, g] {
        if (lifecycle_.isCurrent(g)) {
            handleLogStreamTermination(started, g);
        }
    });
    process->start();
    if (!process->waitForStarted()) {
        qCWarning(lcClockTimerMonitor) << "Failed to start Clock log stream:" << process->errorString();
        // Disconnected before the process is destroyed, so nothing it still emits reaches this
        // object.
        process->disconnect(this);
        return false;
    }
    // Only an ended process can be left here, as a running one returned above.
    stopLogStream();
    logProcess_ = std::move(process);
    logBuffer_.clear();
    isDroppingLogLine_ = false;
    qCDebug(lcClockTimerMonitor) << "Started Clock log stream with pid" << logProcess_->processId();
    return true;
}

void ClockTimerMonitorCore::stopLogStream()
{
    if (logProcess_) {
        // Must come before terminate(): otherwise the wanted end would be handled as an unexpected
        // one, starting the fallback and a restart.
        logProcess_->disconnect(this);
        if (logProcess_->state() != QProcess::NotRunning) {
            // One that ignores SIGTERM would hold the queue: it gets 2 s, then SIGKILL.
            logProcess_->terminate();
            if (!logProcess_->waitForFinished(2000)) {
                logProcess_->kill();
                logProcess_->waitForFinished(-1);
            }
        }
        logProcess_.reset();
    }
    logBuffer_.clear();
    isDroppingLogLine_ = false;
}

void ClockTimerMonitorCore::consumeLogData(const QByteArray& bytes)
{
    // Chunks end anywhere, not at line ends. Given {"a":1} with its line feed and then {"b", the
    // first line is handled and the 4 bytes of the second wait in logBuffer_ for the next chunk.
    qsizetype from = 0;
    // The rest of an overlong line is skipped up to its line feed; a chunk without one is skipped
    // whole.
    if (isDroppingLogLine_) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0) {
            return;
        }
        isDroppingLogLine_ = false;
        from = end + 1;
    }
    logBuffer_.append(bytes.constData() + from, bytes.size() - from);
    qsizetype start = 0;
    for (qsizetype end = logBuffer_.indexOf('\n'); end >= 0; end = logBuffer_.indexOf('\n', start)) {
        if (end > start) {
            // fromRawData does not copy, so logBuffer_ must stay unchanged while the line is
            // parsed; the message returned is a string of its own.
            if (const std::optional<QString> message = ClockTimerLogMessages::eventMessage(
                    QByteArray::fromRawData(logBuffer_.constData() + start, end - start))) {
                processLogMessage(*message);
            }
        }
        start = end + 1;
    }
    // Removed once after the loop, since `start` and `end` are offsets into the buffer as it was.
    logBuffer_.remove(0, start);
    // Without a limit a child writing no line feed would fill the memory.
    if (logBuffer_.size() > ClockTimerMonitor::longestLogLine) {
        logBuffer_.clear();
        isDroppingLogLine_ = true;
    }
}

void ClockTimerMonitorCore::processLogMessage(const QString& message)
{
    // The tests do not exclude each other, as one message may carry several phrases. Their order
    // matters: those that choose the timer come before those that give its time, so a time is
    // recorded for the right timer, and the stop comes last.
    if (message.contains(u"scheduled timers:")) {
        applyScheduledTimersMessage(message);
    }
    if (message.contains(u"started timer:")) {
        applyStartedTimerMessage(message);
    }
    if (message.contains(u"next timer changed:")) {
        applyNextTimerChangedMessage(message);
    }
    if (message.contains(u"Timer will fire")) {
        applyWillFireMessage(message);
    }
    if (message.contains(u"remainingTime:")) {
        applyRemainingTimeMessage(message);
    }
    // The message is not searched for an identifier, so the stop applies to the tracked timer; a
    // pending completion clear is left to run out.
    if (message.contains(u"Timer stopped") && trackedTimerID_ && !completionClear_) {
        clearTrackedTimer();
    }
}

void ClockTimerMonitorCore::applyScheduledTimersMessage(const QString& message)
{
    const QList<ClockLoggedTimer> timers = ClockTimerLogMessages::parseLoggedTimers(message);
    if (timers.isEmpty()) {
        return;
    }
    const auto firstWith = [&timers](auto predicate) -> const ClockLoggedTimer* {
        for (const ClockLoggedTimer& timer : timers) {
            if (predicate(timer)) {
                return &timer;
            }
        }
        return nullptr;
    };
    const auto isActive
        = [](const ClockLoggedTimer& t) { return t.state == ClockState::running || t.state == ClockState::paused; };
    const ClockLoggedTimer* chosen = nullptr;
    // With nothing tracked, a running or paused timer is preferred to a fired one, and a list of
    // stopped timers starts nothing.
    if (!trackedTimerID_) {
        chosen = firstWith(isActive);
        if (chosen == nullptr) {
            chosen = firstWith([](const ClockLoggedTimer& t) { return t.state == ClockState::fired; });
        }
        if (chosen == nullptr) {
            return;
        }
        beginTracking(chosen->identifier);
    } else {
        const QString tracked = trackedTimerID_->toUpper();
        // The tracked timer is looked up whatever its state, which is how its stop or firing is
        // noticed. Only when it is missing from the list does another active timer take over.
        chosen = firstWith([&tracked](const ClockLoggedTimer& t) { return t.identifier == tracked; });
        if (chosen == nullptr) {
            chosen = firstWith(isActive);
            if (chosen == nullptr) {
                return;
            }
            if (chosen->identifier != tracked) {
                beginTracking(chosen->identifier);
            }
        }
    }
    const ClockLoggedTimer timer = *chosen;
    if (timer.title) {
        const QString title = timer.title->trimmed();
        // "(null)" is how a missing object prints, so it must not replace a title already known.
        if (!title.isEmpty() && title != u"(null)") {
            preferredTitle_ = title;
        }
    }
    if (timer.duration && *timer.duration > 0) {
        preferredDuration_ = std::max(preferredDuration_.value_or(0), *timer.duration);
        totalDurationHint_ = std::max(totalDurationHint_.value_or(0), *timer.duration);
    }
    switch (timer.state.value_or(ClockState::unknown)) {
    case ClockState::stopped:
        if (!completionClear_ && trackedTimerID_) {
            clearTrackedTimer();
        }
        break;
    case ClockState::running:
    case ClockState::paused: {
        const bool paused = timer.state == ClockState::paused;
        // Without a reading there is nothing to publish, so only the paused state is noted.
        // Otherwise the same time is recorded again, and the zero difference lets `paused` decide
        // unless the preferences say otherwise.
        if (!currentRemaining_) {
            currentPausedState_ = paused;
        } else if (isLogGateOpen()) {
            recordRemaining(*currentRemaining_, paused);
        }
        break;
    }
    case ClockState::fired:
        if (isLogGateOpen()) {
            recordRemaining(0, false);
        }
        break;
    case ClockState::unknown:
        break;
    }
}

void ClockTimerMonitorCore::applyStartedTimerMessage(const QString& message)
{
    const std::optional<QString> id = ClockTimerLogMessages::startedTimerID(message);
    if (!id) {
        return;
    }
    beginTracking(*id);
    // Set again here because beginTracking returns early for the timer already tracked and then
    // leaves the paused state as it was.
    currentPausedState_ = preferencesTimer_ && preferencesTimer_->state == ClockState::paused;
}

void ClockTimerMonitorCore::applyNextTimerChangedMessage(const QString& message)
{
    const std::optional<QString> rest = ClockTimerLogMessages::nextTimer(message);
    if (!rest) {
        return;
    }
    const QString value = clockTrimmedIdentifier(*rest);
    if (value.isEmpty()) {
        return;
    }
    // "(null)" means no timer is next. An identifier in hexadecimal digits cannot contain "null",
    // so the test does not catch one.
    if (value.toLower().contains(u"null")) {
        // A timer that the preferences still call active is kept.
        if (!preferencesTimerIsActive()) {
            clearTrackedTimer();
        }
        return;
    }
    beginTracking(value);
}

void ClockTimerMonitorCore::applyWillFireMessage(const QString& message)
{
    const std::optional<double> minutes = ClockTimerLogMessages::willFireMinutes(message);
    if (minutes && isLogGateOpen()) {
        // 4.5 minutes are recorded as 270 s; the message says nothing of pausing, so the present
        // state is passed on.
        recordRemaining(*minutes * 60, currentPausedState_);
    }
}

void ClockTimerMonitorCore::applyRemainingTimeMessage(const QString& message)
{
    const std::optional<double> seconds = ClockTimerLogMessages::remainingSeconds(message);
    if (seconds && isLogGateOpen()) {
        // A value below zero ends up as 0 and so takes the path of a finished timer.
        recordRemaining(*seconds, currentPausedState_);
    }
}

void ClockTimerMonitorCore::handleLogStreamTermination(QProcess* process, const QUuid& g)
{
    // An end reported by any process other than the present one is ignored.
    if (process != logProcess_.get()) {
        return;
    }
    logProcess_->disconnect(this);
    // Not deleted inside its own signal.
    logProcess_.release()->deleteLater();
    logBuffer_.clear();
    isDroppingLogLine_ = false;
    // The menu bar bridges the time until the restart. logProcess_ has to be empty by now, because
    // polling holds back while it is set and a reading exists.
    startAccessibilityFallbackIfPossible(g);
    scheduleLogRestart(g);
}

void ClockTimerMonitorCore::scheduleLogRestart(const QUuid& g)
{
    logRestart_ = later(configuration_.logRestartDelay, g, [this, g] {
        // Given up before the start below and deleted later, since this runs inside the timer's
        // own signal.
        logRestart_.release()->deleteLater();
        // A failed start is not tried again from here; the menu bar remains as the source.
        if (!startLogStream(g)) {
            startAccessibilityFallbackIfPossible(g);
        }
    });
}

// Menu-bar fallback

void ClockTimerMonitorCore::startAccessibilityFallbackIfPossible(const QUuid& g)
{
    // Trust is asked for at each call, so a permission given since the last one is noticed.
    if (!configuration_.accessibility->isProcessTrusted()) {
        qCDebug(lcClockTimerMonitor) << "Skipping Accessibility fallback because AX permission is missing";
        postAccessibilityWarningIfNeeded();
        return;
    }
    // The ticker stays once started, even after the log stream is back; pollAccessibilityTimer
    // decides whether a tick does anything.
    if (accessibilityTicker_) {
        return;
    }
    accessibilityTicker_ = std::make_unique<QTimer>();
    accessibilityTicker_->setTimerType(Qt::PreciseTimer);
    connect(accessibilityTicker_.get(), &QTimer::timeout, this, [this, g] {
        if (lifecycle_.isCurrent(g)) {
            pollAccessibilityTimer();
        }
    });
    accessibilityTicker_->start(static_cast<int>(std::round(configuration_.fallbackPollInterval * 1000)));
    // The first poll does not wait for a full interval, but it comes through the event loop, after
    // the caller has finished its own steps.
    QTimer::singleShot(0, this, [this, g] {
        if (lifecycle_.isCurrent(g)) {
            pollAccessibilityTimer();
        }
    });
}

void ClockTimerMonitorCore::postAccessibilityWarningIfNeeded()
{
    // The flag outlasts teardown, so the warning appears once per object and not once per run.
    if (!didWarnAboutAccessibility_) {
        didWarnAboutAccessibility_ = true;
        qCWarning(lcClockTimerMonitor) << "Accessibility permission is required to mirror Clock timers";
    }
}

void ClockTimerMonitorCore::clearTrackingWithoutMenuBarItem()
{
    // A missing menu-bar item proves nothing while the log stream is there or the preferences call
    // the timer active.
    if (logProcess_ || preferencesTimerIsActive()) {
        return;
    }
    clearTrackedTimer();
}

void ClockTimerMonitorCore::pollAccessibilityTimer()
{
    // The log stream has precedence once it has given both a timer and a time; until then the menu
    // bar helps out.
    if (logProcess_ && trackedTimerID_ && currentRemaining_) {
        return;
    }
    MenuBarAccessibility& accessibility = *configuration_.accessibility;
    // All items are searched only while none is held; a held one is just read again. If it is
    // gone, the next poll searches afresh.
    if (!menuBarTimerItem_) {
        menuBarTimerItem_ = ClockMenuBarReading::findTimerItem(accessibility.menuBarItems());
    } else {
        menuBarTimerItem_ = accessibility.reread(*menuBarTimerItem_);
    }
    if (!menuBarTimerItem_) {
        clearTrackingWithoutMenuBarItem();
        return;
    }
    const std::optional<ClockMenuBarSample> sample = ClockMenuBarReading::extractMenuBarSample(*menuBarTimerItem_);
    if (!sample) {
        // An item that no longer yields a time is let go, so the next poll looks for another.
        menuBarTimerItem_.reset();
        clearTrackingWithoutMenuBarItem();
        return;
    }
    // The menu bar gives a time but no identifier, so that is borrowed from the preferences.
    // Without it the reading is still recorded, and published as "clock.timer" if the preferences
    // hold no timer.
    if (!trackedTimerID_ && preferencesTimerIsActive()) {
        beginTracking(preferencesTimer_->identifier);
    }
    recordRemaining(sample->seconds, sample->isPaused);
}

// Tracking and publishing

void ClockTimerMonitorCore::beginTracking(const QString& timerID)
{
    const QString id = clockTrimmedIdentifier(timerID).toUpper();
    // Naming the tracked timer again changes nothing, so its reading and title survive repeated
    // messages.
    if (id.isEmpty() || id == trackedTimerID_) {
        return;
    }
    trackedTimerID_ = id;
    preferredTitle_.reset();
    preferredDuration_.reset();
    totalDurationHint_ = preferencesTimer_ ? std::optional(preferencesTimer_->duration) : std::nullopt;
    // The old timer's time must not be shown for the new one. Nothing is published here, so the
    // last snapshot stands until the next reading.
    currentRemaining_.reset();
    currentPausedState_ = preferencesTimer_ && preferencesTimer_->state == ClockState::paused;
    // A clear still pending for the previous timer would otherwise wipe out this one.
    cancelCompletionClear();
}

void ClockTimerMonitorCore::clearTrackedTimer()
{
    cancelCompletionClear();
    forgetTrackedTimer();
    publish(std::nullopt);
}

void ClockTimerMonitorCore::recordRemaining(double seconds, bool paused)
{
    const double v = clockWholeSeconds(seconds);
    // With an earlier reading, `paused` is believed only if the time has not run down by more than
    // 0.75 s: 120 then 120 is paused, 120 then 119 is running.
    bool evidence = currentRemaining_ ? paused && *currentRemaining_ - v <= 0.75 : paused;
    // Running or paused in the preferences overrules the readings; the other states leave the
    // result above.
    if (preferencesTimer_) {
        if (preferencesTimer_->state == ClockState::running) {
            evidence = false;
        } else if (preferencesTimer_->state == ClockState::paused) {
            evidence = true;
        }
    }
    currentRemaining_ = v;
    currentPausedState_ = evidence;
    // Time left means the timer is alive, so a clear scheduled at zero is called off. At zero the
    // end is published first and stays visible until the clear; a further zero starts the delay
    // anew.
    if (v > 0) {
        cancelCompletionClear();
        publishCurrentSnapshot();
    } else {
        publishCurrentSnapshot();
        scheduleCompletionClear();
    }
}

QString ClockTimerMonitorCore::resolvedTitle() const
{
    // A title from the log wins over the one in the preferences; blank ones are passed over.
    if (preferredTitle_ && !preferredTitle_->trimmed().isEmpty()) {
        return preferredTitle_->trimmed();
    }
    if (preferencesTimer_ && !preferencesTimer_->title.trimmed().isEmpty()) {
        return preferencesTimer_->title.trimmed();
    }
    return QStringLiteral("Timer");
}

double ClockTimerMonitorCore::resolvedDuration(double remaining)
{
    double longest = std::max({0.0, totalDurationHint_.value_or(0), preferredDuration_.value_or(0),
        preferencesTimer_ ? preferencesTimer_->duration : 0.0, remaining});
    if (std::isnan(longest)) {
        longest = 0;
    }
    // Stored back so that the length does not shrink with the time left: if 90 s is the longest
    // value known, a later reading of 89 still gives 90.
    totalDurationHint_ = longest;
    return std::max(longest, 1.0);
}

void ClockTimerMonitorCore::publishCurrentSnapshot()
{
    if (!currentRemaining_) {
        publish(std::nullopt);
        return;
    }
    const double r = *currentRemaining_;
    const QString title = resolvedTitle();
    const QString identifier = trackedTimerID_
        ? *trackedTimerID_
        : (preferencesTimer_ ? preferencesTimer_->identifier : QStringLiteral("clock.timer"));
    const double duration = std::max(clockWholeSeconds(resolvedDuration(r)), 1.0);
    const QDateTime now = configuration_.dateProvider();
    const double r0 = clockWholeSeconds(r);
    const QDateTime end = clockEndDate(now, r0);
    ClockTimerSnapshot next {identifier, title, duration, end, currentPausedState_, std::nullopt, {}};
    if (currentPausedState_) {
        next.pausedRemaining = r0;
        next.fingerprint = ClockTimerSnapshot::pausedFingerprint(identifier, title, r0, duration);
    } else {
        // A running fingerprint is made from the end date and a paused one from the time left, as
        // those stay constant in their state.
        next.fingerprint = ClockTimerSnapshot::runningFingerprint(identifier, title, end, duration);
    }
    // Steady it against the last published value.
    const std::optional<ClockTimerSnapshot>& p = lastPublishedSnapshot_;
    // Time left is rounded to whole seconds while the clock has milliseconds, so each reading
    // gives a slightly different end. Only the same timer with the same title is steadied; a
    // change between paused and running passes as it is.
    if (p && p->identifier == next.identifier && p->title == next.title) {
        if (next.isPaused) {
            const double a = p->pausedRemaining.value_or(clockSecondsUntil(p->endDate, now));
            const double b = next.pausedRemaining.value_or(clockSecondsUntil(next.endDate, now));
            // Paused at 100 and then read as 99, it stays at 100 with the old end date; 98 is
            // taken over.
            if (p->isPaused && std::abs(a - b) <= 1.0) {
                const double kept = clockWholeSeconds(a);
                const double length = std::max(std::round(std::max({p->duration, next.duration, b})), 1.0);
                next = {next.identifier, next.title, length, p->endDate, true, kept,
                    ClockTimerSnapshot::pausedFingerprint(next.identifier, next.title, kept, length)};
            }
        } else if (!p->isPaused && std::abs(static_cast<double>(p->endDate.msecsTo(next.endDate))) <= 2000) {
            const double length = std::max(
                std::round(std::max({p->duration, next.duration, clockSecondsUntil(next.endDate, now)})), 1.0);
            next = {next.identifier, next.title, length, p->endDate, false, std::nullopt,
                ClockTimerSnapshot::runningFingerprint(next.identifier, next.title, p->endDate, length)};
        }
    }
    publish(next);
}

void ClockTimerMonitorCore::publish(const std::optional<ClockTimerSnapshot>& snapshot)
{
    // Steadied readings come out equal to the last snapshot and stop here, so a running timer is
    // not delivered every second.
    if (snapshot == lastPublishedSnapshot_) {
        return;
    }
    lastPublishedSnapshot_ = snapshot;
    owner_.deliver(snapshot);
}

void ClockTimerMonitorCore::scheduleCompletionClear()
{
    const QUuid g = lifecycle_.generation;
    // Assigning destroys a clear already pending, so the delay counts from the latest call.
    completionClear_ = later(configuration_.completionClearDelay, g, [this] {
        // Released first: clearTrackedTimer resets completionClear_, which would otherwise delete
        // the timer inside its own signal.
        completionClear_.release()->deleteLater();
        clearTrackedTimer();
    });
}

void ClockTimerMonitorCore::cancelCompletionClear()
{
    completionClear_.reset();
}

} // namespace larkspire
