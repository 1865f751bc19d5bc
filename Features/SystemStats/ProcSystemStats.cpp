/*
 * Reads CPU time counters and memory use from the stat and meminfo files below a given proc
 * directory. Each read opens its file afresh and hands the contents to a static parser, which can
 * also be called on text alone. A file that cannot be read, a missing line or a malformed number
 * gives no value instead of a partial one.
 */
#include "ProcSystemStats.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>

#include <array>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

namespace larkspire {

namespace {

// procfs files are read in one go; both fit in a page or two.
std::optional<QByteArray> readProcFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    QByteArray contents;
    std::array<char, 4096> buffer {};
    // Reads until the end instead of asking for the size, because procfs files report a size of
    // zero.
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        // What was read so far is discarded, so a parser does not see a cut-off file.
        if (count < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        contents.append(buffer.data(), count);
    }
    ::close(fd);
    return contents;
}

// The unsigned decimal at the start of `text` after blanks; `text` moves past it.
std::optional<std::uint64_t> takeNumber(QByteArrayView& text)
{
    // Blanks are skipped by hand because std::from_chars does not accept leading whitespace.
    qsizetype start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    std::uint64_t value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Covers both a missing number and one too large for 64 bits; `text` is left where it was.
    if (error != std::errc() || end == first) {
        return std::nullopt;
    }
    text = text.sliced(end - text.data());
    return value;
}

// Returns what follows the prefix on the first matching line. Callers test isNull() for a missing
// line, since a line holding only the prefix gives an empty but non-null view.
QByteArrayView lineStartingWith(QByteArrayView contents, QByteArrayView prefix)
{
    qsizetype position = 0;
    while (position < contents.size()) {
        qsizetype end = contents.indexOf('\n', position);
        if (end < 0) {
            end = contents.size();
        }
        const QByteArrayView line = contents.sliced(position, end - position);
        if (line.startsWith(prefix)) {
            return line.sliced(prefix.size());
        }
        position = end + 1;
    }
    return {};
}

std::optional<double> meminfoKilobytes(QByteArrayView contents, QByteArrayView key)
{
    QByteArrayView rest = lineStartingWith(contents, key);
    if (rest.isNull()) {
        return std::nullopt;
    }
    const auto kilobytes = takeNumber(rest);
    if (!kilobytes) {
        return std::nullopt;
    }
    // The result is in bytes: "MemTotal: 1000 kB" gives 1000 * 1024 = 1024000. The unit after the
    // number is not read.
    return static_cast<double>(*kilobytes) * 1024.0;
}

} // namespace

ProcSystemStats::ProcSystemStats(QString procRoot)
    : statPath_(procRoot + QStringLiteral("/stat")), meminfoPath_(procRoot + QStringLiteral("/meminfo"))
{
}

std::optional<CpuTimeCounters> ProcSystemStats::readCpu() const
{
    const auto contents = readProcFile(statPath_);
    return contents ? parseStat(*contents) : std::nullopt;
}

std::optional<MemoryUse> ProcSystemStats::readMemory() const
{
    const auto contents = readProcFile(meminfoPath_);
    return contents ? parseMeminfo(*contents) : std::nullopt;
}

std::optional<CpuTimeCounters> ProcSystemStats::parseStat(const QByteArray& stat)
{
    // The space in the prefix selects the line summed over all processors and passes over "cpu0",
    // "cpu1" and so on.
    QByteArrayView rest = lineStartingWith(stat, "cpu ");
    if (rest.isNull()) {
        return std::nullopt;
    }
    // user nice system idle iowait irq softirq; steal and the guest times after them are not needed.
    std::array<std::uint64_t, 7> fields {};
    for (std::uint64_t& field : fields) {
        const auto value = takeNumber(rest);
        if (!value) {
            return std::nullopt;
        }
        field = *value;
    }
    const auto [user, nice, system, idle, iowait, irq, softirq] = fields;
    // Interrupt time counts as system and waiting for I/O as idle: "cpu  100 5 30 800 20 3 2"
    // gives user 100, system 35, idle 820, nice 5. The counters grow from boot, so a load figure
    // needs the difference of two readings.
    return CpuTimeCounters {user, system + irq + softirq, idle + iowait, nice};
}

std::optional<MemoryUse> ProcSystemStats::parseMeminfo(const QByteArray& meminfo)
{
    const auto total = meminfoKilobytes(meminfo, "MemTotal:");
    const auto available = meminfoKilobytes(meminfo, "MemAvailable:");
    // Both lines are required, and a zero total is refused, so a caller can divide by the total.
    if (!total || !available || *total <= 0) {
        return std::nullopt;
    }
    // Used memory is what is not available: 1000 kB total and 400 kB available give 614400 bytes.
    // The lower bound keeps it from going negative if available exceeds total.
    return MemoryUse {std::max(*total - *available, 0.0), *total};
}

} // namespace larkspire
