// One agent log's token counts: never negative, and each day counted from this one log.

#include "Features/AIUsage/AIUsageReader.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

namespace {

// Holds for days parsed from a single log, where a day can count no more than that one session.
void fuzzCheckDays(const QList<larkspire::AIUsageDay>& days)
{
    for (const larkspire::AIUsageDay& day : days) {
        LARKSPIRE_FUZZ_CHECK(day.inputTokens >= 0 && day.outputTokens >= 0 && day.cachedTokens >= 0);
        LARKSPIRE_FUZZ_CHECK(day.sessions == 1);
        LARKSPIRE_FUZZ_CHECK(day.tokens() >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One reader serves all inputs. The fixed zone and clock make a stored input give the same
    // result on any machine and on any day.
    static const larkspire::AIUsageReader reader(larkspire::AIUsageReader::Options {
        .zone = QTimeZone::utc(),
        .now = [] { return QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc()); },
        .codexRoot = QStringLiteral("/nonexistent/codex"),
        .claudeRoot = QStringLiteral("/nonexistent/claude"),
    });
    // Has to come before fuzzBytes, since it takes its byte off the front by moving data and
    // shrinking size. For the bytes 03 7B 7D, 3 % 2 is 1, so the Codex parser gets the two bytes
    // that remain; an empty input gives 0 and goes to the Claude parser.
    const bool codex = larkspire::fuzzChoice(data, size, 2) == 1;
    const QByteArray log = larkspire::fuzzBytes(data, size);
    if (codex) {
        const larkspire::AIUsageReader::CodexFileUsage usage = reader.parseCodex(log);
        fuzzCheckDays(usage.days);
        const QList<QList<larkspire::AIUsageDay>> alone = larkspire::AIUsageReader::removingResumedCodexUsage({usage});
        // One list comes back for the one log given, even if that log has no days.
        LARKSPIRE_FUZZ_CHECK(alone.size() == 1);
        // A log read twice is the same session resumed: the second adds nothing negative.
        for (const QList<larkspire::AIUsageDay>& days :
            larkspire::AIUsageReader::removingResumedCodexUsage({usage, usage})) {
            for (const larkspire::AIUsageDay& day : days) {
                // The session count is left out here: it is required only of days straight from a
                // parsed log.
                LARKSPIRE_FUZZ_CHECK(day.inputTokens >= 0 && day.outputTokens >= 0 && day.cachedTokens >= 0);
            }
        }
    } else {
        fuzzCheckDays(reader.parseClaude(log));
    }
    return 0;
}
