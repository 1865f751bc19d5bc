/*
 * Turns the JSON-lines session logs of two coding tools into token totals per day. summary() lets
 * logs() choose the recent files, has up to four threads read and parse them under a shared byte
 * budget, and merges the results after joining the threads. Claude lines are added up as they
 * stand; Codex lines carry running totals, from which parseCodex() takes the increases and
 * removingResumedCodexUsage() subtracts what a resumed log repeats. A stop request cuts scanning,
 * reading and parsing short and leaves a partial result.
 */
#include "AIUsageReader.h"

#include "Features/CodingAgents/AgentJsonLine.h"
#include "Features/CodingAgents/AgentTimestamp.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace larkspire {

namespace {

// Fewer than three bytes hold at most an empty object, which has no counts.
constexpr qsizetype usageShortestLine = 3;
// Includes the calling thread. The longest decoded line follows from it: 24 MiB / (3 × 4) = 2 MiB,
// where the 3 covers the text itself and up to twice its size for decoding.
constexpr qsizetype readerThreads = 4;
// What the reading threads may hold beyond the largest log.
constexpr qint64 readMargin = 24 * 1048576;
// Each thread decodes one line at a time, which costs up to twice its text
// and a table of its values: longer lines, or lines of more values, are not
// decoded, so that the decoding stays inside the margin.
constexpr qsizetype usageLongestDecodedLine = readMargin / (3 * readerThreads);

// A key read by the type it must have: absent (or null), a value, or a line
// made unreadable by another type.
struct UsageLine {
    // Stays set once any key had a wrong type, so a caller reads all its keys first and tests this
    // once before using them.
    bool isUnreadable = false;

    std::optional<QString> string(const std::optional<QJsonObject>& object, QStringView key)
    {
        const auto value = field(object, key, &QJsonValue::isString);
        return value ? std::optional(value->toString()) : std::nullopt;
    }
    std::optional<QJsonObject> object(const std::optional<QJsonObject>& object, QStringView key)
    {
        const auto value = field(object, key, &QJsonValue::isObject);
        return value ? std::optional(value->toObject()) : std::nullopt;
    }
    std::optional<qint64> integer(const std::optional<QJsonObject>& object, QStringView key)
    {
        // The smallest qint64 serves as the mark for "no integer", so a number such as 1.5, which
        // toInteger() answers with this default, makes the line unreadable. A real value equal to
        // the mark is refused as well.
        constexpr qint64 notInteger = std::numeric_limits<qint64>::min();
        const auto value = field(object, key, &QJsonValue::isDouble);
        const qint64 result = value ? value->toInteger(notInteger) : notInteger;
        if (value && result == notInteger) {
            isUnreadable = true;
        }
        return result == notInteger ? std::nullopt : std::optional(result);
    }

private:
    // The key's value when it has the type; absent (or null) reads as none,
    // another type as none that makes the line unreadable.
    std::optional<QJsonValue> field(
        const std::optional<QJsonObject>& object, QStringView key, bool (QJsonValue::*hasType)() const)
    {
        // A missing parent reads as a missing child, which lets callers nest object() calls
        // without a test in between.
        if (!object) {
            return std::nullopt;
        }
        const QJsonValue value = object->value(key);
        if (value.isUndefined() || value.isNull()) {
            return std::nullopt;
        }
        if (!(value.*hasType)()) {
            isUnreadable = true;
            return std::nullopt;
        }
        return value;
    }
};

std::optional<QJsonObject> usageDecoded(QByteArrayView line)
{
    // Both limits are tested on the raw text, before decoding can use the memory they are meant to
    // bound.
    if (line.size() > usageLongestDecodedLine || AgentJsonLine::holdsMoreValuesThan(line, AgentJsonLine::valueLimit)) {
        return std::nullopt;
    }
    // fromRawData() wraps the bytes without copying them, so they have to stay held until the
    // parse is done.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(line.data(), line.size()));
    return document.isObject() ? std::optional(document.object()) : std::nullopt;
}

// Calls `each` with every non-empty line of `log`, without its line feed,
// until `stop` is requested.
template <typename Each> void usageEachLine(const QByteArray& log, const std::stop_token& stop, Each each)
{
    const QByteArrayView bytes(log);
    qsizetype start = 0;
    while (start < bytes.size() && !stop.stop_requested()) {
        qsizetype end = bytes.indexOf('\n', start);
        // The last line may lack its line feed and then runs to the end of the log.
        if (end < 0) {
            end = bytes.size();
        }
        if (end - start >= usageShortestLine) {
            each(bytes.sliced(start, end - start));
        }
        start = end + 1;
    }
}

// The start of the day holding an instant, remembering the last day asked for:
// log lines come in time order, so most share their day with the line before.
class UsageDays {
public:
    explicit UsageDays(const QTimeZone& zone) : zone_(zone) { }

    QDateTime dayOf(double seconds)
    {
        const auto milliseconds = static_cast<qint64>(seconds * 1000);
        // The remembered day is the half-open range from startMs_ to endMs_. Its end is the start
        // of the next calendar day, not 24 hours later, so days of 23 or 25 hours around a clock
        // change are bounded correctly.
        if (!start_.isValid() || milliseconds < startMs_ || milliseconds >= endMs_) {
            const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds, zone_).date();
            start_ = date.startOfDay(zone_);
            startMs_ = start_.toMSecsSinceEpoch();
            endMs_ = date.addDays(1).startOfDay(zone_).toMSecsSinceEpoch();
        }
        return start_;
    }

private:
    QTimeZone zone_;
    QDateTime start_;
    qint64 startMs_ = 0;
    qint64 endMs_ = 0;
};

// A new entry starts with one session, so a log counts once on each day it has usage: one running
// past midnight counts on both days. The reference holds only until the list grows again.
AIUsageDay& usageEntry(QList<AIUsageDay>& days, const QDateTime& day)
{
    for (AIUsageDay& entry : days) {
        if (entry.day == day) {
            return entry;
        }
    }
    days.append({day, 0, 0, 0, 1});
    return days.last();
}

// How many bytes of logs the reading threads may hold at once: never more than
// the largest log plus a margin, however many threads read.
class UsageReadBudget {
public:
    explicit UsageReadBudget(qint64 capacity) : capacity_(capacity) { }

    void acquire(qint64 bytes)
    {
        std::unique_lock lock(mutex_);
        // With a largest log of 100 MiB the capacity is 124 MiB: two logs of 60 MiB fit together,
        // a third waits. A read larger than the whole capacity, such as a log that grew after the
        // scan, goes ahead once nothing else is held; without that case it would wait for ever.
        freed_.wait(lock, [&] { return inFlight_ == 0 || inFlight_ + bytes <= capacity_; });
        inFlight_ += bytes;
    }
    void release(qint64 bytes)
    {
        {
            const std::lock_guard lock(mutex_);
            inFlight_ -= bytes;
        }
        // Wakes all waiters because they wait for different sizes: the one woken alone might still
        // not fit while another would.
        freed_.notify_all();
    }

private:
    const qint64 capacity_;
    qint64 inFlight_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
};

// Reads a regular file whole, within the budget; `use` gets its bytes while
// they are held. A stop ends the read between chunks, as a failed one.
template <typename Use>
bool usageReadWhole(const QString& path, UsageReadBudget& budget, const std::stop_token& stop, Use use)
{
    constexpr qint64 chunkBytes = 4 * 1048576;
    // O_NONBLOCK keeps the open from hanging on a named pipe, which the regular-file test below
    // then turns away.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    // Asks the descriptor rather than the path, so the file tested is the file read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // What the file held when it was opened, and never more than the largest file read.
    const qint64 size = std::min<qint64>(status.st_size, AIUsageReader::largestFile);
    // Taken before the buffer is allocated; this call may block until other threads have released
    // theirs.
    budget.acquire(size);
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    bool failed = false;
    while (done < size) {
        if (stop.stop_requested()) {
            failed = true;
            break;
        }
        const ssize_t count
            = ::read(fd, bytes.data() + done, static_cast<size_t>(std::min<qint64>(size - done, chunkBytes)));
        // A signal broke off the call before any byte arrived, so it is simply repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 means the file has become shorter since it was opened. What was read so far
        // then counts as the whole log; only a negative count is a failure.
        if (count <= 0) {
            failed = count < 0;
            break;
        }
        done += count;
    }
    ::close(fd);
    if (!failed) {
        bytes.truncate(done);
        use(bytes);
    }
    // Frees the buffer before its budget is given back. In the other order another thread could
    // allocate while these bytes were still held.
    bytes = QByteArray();
    budget.release(size);
    return !failed;
}

QString usageDefaultRoot(const char* below)
{
    return QDir::homePath() + u'/' + QLatin1StringView(below);
}

} // namespace

AIUsageReader::AIUsageReader(Options options)
    : zone_(options.zone.value_or(QTimeZone::systemTimeZone())),
      now_(options.now ? std::move(options.now) : [] { return QDateTime::currentDateTimeUtc(); }),
      codexRoot_(options.codexRoot.value_or(usageDefaultRoot(".codex/sessions"))),
      claudeRoot_(options.claudeRoot.value_or(usageDefaultRoot(".claude/projects")))
{
}

bool AIUsageReader::isInstalled(AIUsageTool tool) const
{
    struct stat status {};
    // stat() follows links, so a linked root counts and a dangling link does not.
    return ::stat(QFile::encodeName(root(tool)).constData(), &status) == 0;
}

AIUsageSummary AIUsageReader::summary(AIUsageTool tool, int days, std::stop_token stop) const
{
    if (days < 1 || days > 365) {
        return {};
    }
    // The window steps back from today's midnight in whole days of 86,400 s,
    // not in calendar days.
    constexpr qint64 secondsPerDay = 86400;
    const QDateTime start = now_().toTimeZone(zone_).date().startOfDay(zone_);
    // Today is one of the days: for 7 the cutoff lies 6 × 86,400 s before today's midnight, for 1
    // it is that midnight itself.
    const QDateTime cutoff = start.addSecs(-(days - 1) * secondsPerDay);
    const auto [files, omitted, largestSize] = logs(tool, cutoff, stop);

    AIUsageSummary result;
    result.scannedFiles = files.size();
    result.omittedFiles = omitted;
    // A few threads read and parse the logs; the results are taken in scan order.
    struct FileResult {
        bool isReadable = false;
        QList<AIUsageDay> claudeDays;
        CodexFileUsage codex;
    };
    // Sized once, before the threads start. Each thread writes only to the slot whose index it
    // drew, so the slots need no lock.
    std::vector<FileResult> results(static_cast<std::size_t>(files.size()));
    UsageReadBudget budget(largestSize + readMargin);
    std::atomic<qsizetype> next = 0;
    const auto work = [&] {
        // The atomic counter hands out each index once; a thread done with a short log draws the
        // next without waiting for the others.
        for (qsizetype index = next++; index < files.size() && !stop.stop_requested(); index = next++) {
            FileResult& fileResult = results[static_cast<std::size_t>(index)];
            fileResult.isReadable = usageReadWhole(files[index], budget, stop, [&](const QByteArray& bytes) {
                if (tool == AIUsageTool::claudeCode) {
                    fileResult.claudeDays = parseClaude(bytes, stop);
                } else {
                    fileResult.codex = parseCodex(bytes, stop);
                }
            });
        }
    };
    std::vector<std::thread> readers;
    // Counts from 1 because the calling thread works too: ten files start three threads, two files
    // start one, and a single file starts none.
    for (qsizetype n = 1; n < std::min<qsizetype>(readerThreads, files.size()); ++n) {
        readers.emplace_back(work);
    }
    work();
    // Joined before the results are read, and before the locals that `work` captured by reference
    // go out of scope.
    for (std::thread& reader : readers) {
        reader.join();
    }

    QList<QList<AIUsageDay>> dayLists;
    QList<CodexFileUsage> codexUsages;
    for (FileResult& file : results) {
        const bool hasUsage = tool == AIUsageTool::claudeCode ? !file.claudeDays.isEmpty() : !file.codex.days.isEmpty();
        // Logs never drawn because of a stop still have isReadable false and count as skipped,
        // like readable logs without usage.
        if (!file.isReadable || !hasUsage) {
            ++result.skippedFiles;
        } else if (tool == AIUsageTool::claudeCode) {
            dayLists.append(std::move(file.claudeDays));
        } else {
            codexUsages.append(std::move(file.codex));
        }
    }
    // Has to come before the merge, which no longer tells which log a day's tokens came from.
    if (tool == AIUsageTool::codex) {
        dayLists = removingResumedCodexUsage(codexUsages);
    }

    QMap<qint64, AIUsageDay> merged;
    for (const QList<AIUsageDay>& list : dayLists) {
        for (const AIUsageDay& entry : list) {
            // A log changed within the window can still hold older days.
            if (entry.day < cutoff) {
                continue;
            }
            auto day = merged.find(entry.day.toMSecsSinceEpoch());
            if (day == merged.end()) {
                // Starts at 0 sessions, unlike usageEntry(), because the entry's own sessions are
                // added below.
                day = merged.insert(entry.day.toMSecsSinceEpoch(), {entry.day, 0, 0, 0, 0});
            }
            day->inputTokens = SaturatingCount::add(day->inputTokens, entry.inputTokens);
            day->outputTokens = SaturatingCount::add(day->outputTokens, entry.outputTokens);
            day->cachedTokens = SaturatingCount::add(day->cachedTokens, entry.cachedTokens);
            day->sessions = SaturatingCount::add(day->sessions, entry.sessions);
        }
    }
    // The map runs from the oldest day to the newest, so prepending puts the newest first.
    for (const AIUsageDay& day : std::as_const(merged)) {
        result.days.prepend(day);
    }
    return result;
}

AIUsageReader::Logs AIUsageReader::logs(AIUsageTool tool, const QDateTime& cutoff, const std::stop_token& stop) const
{
    namespace fs = std::filesystem;
    struct Candidate {
        QString path;
        qint64 modifiedMs;
        qint64 size;
    };
    QList<Candidate> candidates;
    qint64 omitted = 0;
    const qint64 cutoffMs = cutoff.toMSecsSinceEpoch();
    std::error_code error;
    fs::recursive_directory_iterator entries(
        QFile::encodeName(root(tool)).toStdString(), fs::directory_options::skip_permission_denied, error);
    // A root that does not exist or cannot be opened ends here with no logs.
    if (error) {
        return {};
    }
    for (; entries != fs::recursive_directory_iterator(); entries.increment(error)) {
        // Either case ends the scan but keeps the logs found so far.
        if (error || stop.stop_requested()) {
            break;
        }
        const std::string name = entries->path().filename().native();
        if (name.starts_with('.')) {
            // Keeps the iterator out of a hidden folder altogether; skipping the entry alone would
            // still descend into it.
            entries.disable_recursion_pending();
            continue;
        }
        if (!name.ends_with(".jsonl")) {
            continue;
        }
        const QString path = QFile::decodeName(entries->path().c_str());
        struct stat status {};
        // A file that vanished since it was listed, or a dangling link, is passed over and not
        // counted as omitted.
        if (::stat(entries->path().c_str(), &status) != 0) {
            continue;
        }
        const qint64 modifiedMs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
        // A log last written before the cutoff is taken to have no lines inside the window, so it
        // is not counted as omitted either.
        if (modifiedMs < cutoffMs) {
            continue;
        }
        if (status.st_size > largestFile) {
            ++omitted;
            continue;
        }
        candidates.append({path, modifiedMs, qint64(status.st_size)});
    }
    // Newest first, so that the limit below drops the logs left unchanged the longest.
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.modifiedMs > b.modifiedMs; });
    if (candidates.size() > fileLimit) {
        omitted += candidates.size() - fileLimit;
        candidates.resize(fileLimit);
    }
    Logs result {{}, omitted, 0};
    for (const Candidate& candidate : candidates) {
        result.paths.append(candidate.path);
        // Taken after the cut, so the read budget follows the logs that will be read.
        result.largestSize = std::max(result.largestSize, candidate.size);
    }
    return result;
}

QList<AIUsageDay> AIUsageReader::parseClaude(const QByteArray& log, std::stop_token stop) const
{
    QList<AIUsageDay> days;
    UsageDays calendar(zone_);
    usageEachLine(log, stop, [&](QByteArrayView bytes) {
        // Lines without a usage record cannot count; most are skipped before decoding.
        if (!bytes.contains("\"usage\"")) {
            return;
        }
        const auto object = usageDecoded(bytes);
        if (!object) {
            return;
        }
        UsageLine line;
        const auto timestamp = line.string(*object, u"timestamp");
        // The value is not used, but reading it makes a line whose type is not a string
        // unreadable.
        line.string(*object, u"type");
        const auto usage = line.object(line.object(*object, u"message"), u"usage");
        const auto input = line.integer(usage, u"input_tokens");
        const auto output = line.integer(usage, u"output_tokens");
        const auto cacheRead = line.integer(usage, u"cache_read_input_tokens");
        const auto cacheCreation = line.integer(usage, u"cache_creation_input_tokens");
        if (line.isUnreadable || !timestamp || !usage) {
            return;
        }
        // Negative counts become 0, so that no line can lower a day's total.
        const qint64 inputTokens = std::max<qint64>(input.value_or(0), 0);
        const qint64 outputTokens = std::max<qint64>(output.value_or(0), 0);
        // Tokens read from the cache and tokens put into it make one figure: 900 and 100 count as
        // 1,000 cached.
        const qint64 cachedTokens = SaturatingCount::add(
            std::max<qint64>(cacheRead.value_or(0), 0), std::max<qint64>(cacheCreation.value_or(0), 0));
        const auto time = AgentTimestamp::parse(*timestamp);
        // A line without tokens creates no day entry, which would otherwise add a session to that
        // day.
        if (!time || (inputTokens == 0 && outputTokens == 0 && cachedTokens == 0)) {
            return;
        }
        AIUsageDay& entry = usageEntry(days, calendar.dayOf(*time));
        entry.inputTokens = SaturatingCount::add(entry.inputTokens, inputTokens);
        entry.outputTokens = SaturatingCount::add(entry.outputTokens, outputTokens);
        entry.cachedTokens = SaturatingCount::add(entry.cachedTokens, cachedTokens);
    });
    return days;
}

AIUsageReader::CodexFileUsage AIUsageReader::parseCodex(const QByteArray& log, std::stop_token stop) const
{
    CodexFileUsage usage;
    // The highest total seen so far for each counter. Lines hold running totals, so only a rise
    // above this mark is counted: input totals of 100, 250, 200 and 400 add 100, 150, 0 and 150,
    // which sums to the highest total.
    CodexFileUsage::Counters highWater;
    UsageDays calendar(zone_);
    usageEachLine(log, stop, [&](QByteArrayView bytes) {
        // Only a cheap filter: these words may also occur in other text, and the decoded fields
        // decide below.
        if (!bytes.contains("session_meta") && !bytes.contains("token_count")) {
            return;
        }
        const auto object = usageDecoded(bytes);
        if (!object) {
            return;
        }
        UsageLine line;
        const auto timestamp = line.string(*object, u"timestamp");
        const auto type = line.string(*object, u"type");
        const auto payload = line.object(*object, u"payload");
        const auto payloadType = line.string(payload, u"type");
        const auto id = line.string(payload, u"id");
        const auto totals = line.object(line.object(payload, u"info"), u"total_token_usage");
        const auto input = line.integer(totals, u"input_tokens");
        const auto cached = line.integer(totals, u"cached_input_tokens");
        const auto output = line.integer(totals, u"output_tokens");
        if (line.isUnreadable) {
            return;
        }
        // The first id found is kept; a session_meta line without one leaves the place open for a
        // later line.
        if (type == u"session_meta" && !usage.sessionID) {
            usage.sessionID = id;
        }
        if (payloadType != u"token_count" || !totals || !timestamp) {
            return;
        }
        const CodexFileUsage::Counters current {std::max<qint64>(input.value_or(0), 0),
            std::max<qint64>(output.value_or(0), 0), std::max<qint64>(cached.value_or(0), 0)};
        const auto time = AgentTimestamp::parse(*timestamp);
        if (!time) {
            return;
        }
        const QDateTime day = calendar.dayOf(*time);
        // Set before the test for an increase, so a line of zero totals also marks where the log
        // began. removingResumedCodexUsage() compares these values with the end of the log before.
        if (!usage.first) {
            usage.first = current;
            usage.firstTimestamp = timestamp;
            usage.firstDay = day;
        }
        // The totals of the latest line as they stand, even when they lie below the high-water
        // mark.
        usage.last = current;
        const auto delta = [](qint64 now, qint64& mark) {
            const qint64 increase = now > mark ? now - mark : 0;
            mark = std::max(mark, now);
            return increase;
        };
        const qint64 inputDelta = delta(current.input, highWater.input);
        const qint64 outputDelta = delta(current.output, highWater.output);
        const qint64 cachedDelta = delta(current.cached, highWater.cached);
        if (inputDelta == 0 && outputDelta == 0 && cachedDelta == 0) {
            return;
        }
        AIUsageDay& entry = usageEntry(usage.days, day);
        entry.inputTokens = SaturatingCount::add(entry.inputTokens, inputDelta);
        entry.outputTokens = SaturatingCount::add(entry.outputTokens, outputDelta);
        entry.cachedTokens = SaturatingCount::add(entry.cachedTokens, cachedDelta);
        entry.sessions = 1;
    });
    return usage;
}

// Subtracts the totals that a resumed session's log carries over from the log before it. Logs
// sharing a session id are ordered by their beginning, and each loses its predecessor's last
// totals on its own first day. If one ends at 1,000 input tokens and the next begins at 1,200 and
// reaches 1,500 the same day, that day goes from 1,500 to 500. Logs without an id or without a
// token line stay as they are.
QList<QList<AIUsageDay>> AIUsageReader::removingResumedCodexUsage(const QList<CodexFileUsage>& usages)
{
    QList<QList<AIUsageDay>> result;
    for (const CodexFileUsage& usage : usages) {
        result.append(usage.days);
    }
    QHash<QString, QList<qsizetype>> sessions;
    for (qsizetype i = 0; i < usages.size(); ++i) {
        if (usages[i].sessionID && usages[i].first) {
            sessions[*usages[i].sessionID].append(i);
        }
    }
    // The hash gives the groups in no fixed order, which does not matter, as a log belongs to at
    // most one group.
    for (QList<qsizetype>& members : sessions) {
        // In the order the logs began: by the text of their first token line's stamp.
        std::stable_sort(members.begin(), members.end(), [&usages](qsizetype a, qsizetype b) {
            // Text order equals time order as long as the stamps share one format and zone.
            return usages[a].firstTimestamp.value_or(QString()) < usages[b].firstTimestamp.value_or(QString());
        });
        for (qsizetype n = 1; n < members.size(); ++n) {
            // Read from the untouched `usages`, not from the corrected days. In a chain of three
            // logs the third loses only the second's last totals, which already include the
            // first's.
            const CodexFileUsage& earlier = usages[members[n - 1]];
            const CodexFileUsage& later = usages[members[n]];
            // A later log that begins lower in even one counter has not carried the totals on, so
            // nothing is subtracted.
            if (!earlier.last || !later.first || !later.firstDay || later.first->input < earlier.last->input
                || later.first->output < earlier.last->output || later.first->cached < earlier.last->cached) {
                continue;
            }
            QList<AIUsageDay>& days = result[members[n]];
            const auto firstDay = std::find_if(
                days.begin(), days.end(), [&later](const AIUsageDay& d) { return d.day == *later.firstDay; });
            // Happens when the first totals were all 0 and that day brought no increase. The
            // earlier log's last totals are then 0 as well, so there is nothing to subtract.
            if (firstDay == days.end()) {
                continue;
            }
            firstDay->inputTokens = std::max<qint64>(firstDay->inputTokens - earlier.last->input, 0);
            firstDay->outputTokens = std::max<qint64>(firstDay->outputTokens - earlier.last->output, 0);
            firstDay->cachedTokens = std::max<qint64>(firstDay->cachedTokens - earlier.last->cached, 0);
        }
    }
    return result;
}

} // namespace larkspire
