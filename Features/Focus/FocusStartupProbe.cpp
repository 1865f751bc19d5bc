/*
 * Looks through the recent log for a Focus that was already on, trying a short window before a
 * long one. The newest relevant line alone decides, and its identifier or name becomes the result.
 */
#include "FocusStartupProbe.h"

#include "FocusMetadataDecoder.h"
#include "FocusText.h"

#include "Platform/FocusSystemRecords.h"

namespace larkspire {

std::optional<FocusLogMetadata> FocusStartupProbe::run(FocusSystemRecords& records)
{
    for (const char* window : {"5m", "1h"}) {
        const std::optional<QByteArrayList> lines = records.recentLogLines(QString::fromLatin1(window));
        if (!lines) {
            return std::nullopt;
        }
        const Result result = judge(*lines);
        // Only a window without a relevant line leads on to the longer one; a line that reports no
        // Focus settles the question.
        if (result.verdict == Verdict::noReport) {
            return std::nullopt;
        }
        if (result.verdict == Verdict::on) {
            return result.metadata;
        }
    }
    return std::nullopt;
}

FocusStartupProbe::Result FocusStartupProbe::judge(const QByteArrayList& lines)
{
    std::optional<QString> last;
    for (const QByteArray& bytes : lines) {
        const std::optional<QString> line = FocusText::utf8(bytes);
        // Lines that are not valid UTF-8, are blank or begin with "Filtering" cannot become the
        // deciding line.
        if (line && !line->trimmed().isEmpty() && line->contains(u"semanticModeIdentifier")
            && !line->startsWith(u"Filtering")) {
            last = *line;
        }
    }
    if (!last) {
        return {};
    }
    // Tested before the metadata, so this marker wins even when the line also names a mode.
    if (last->contains(u"starting: 0")) {
        return {Verdict::noReport, {}};
    }
    FocusLogMetadata metadata {
        FocusMetadataDecoder::extractIdentifier(*last), FocusMetadataDecoder::extractName(*last)};
    if (!metadata.identifier && !metadata.name) {
        return {Verdict::noReport, {}};
    }
    return {Verdict::on, metadata};
}

} // namespace larkspire
