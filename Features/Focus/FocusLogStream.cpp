/*
 * Cuts raw log output into lines and keeps the latest Focus identifier and name found in them.
 * Bytes come in through consume, which hands complete lines to processLine; a cheap byte test
 * drops lines that cannot matter before they are decoded, and interpret sorts the rest into
 * metadata, no active mode, or nothing. Metadata goes to update and no active mode to clear; both
 * change the stored pair under the lock and then call the callback. Stopping a running stream also
 * ends in clear, so the listener learns of it.
 */
#include "FocusLogStream.h"

#include "FocusMetadataDecoder.h"
#include "FocusText.h"

#include "Platform/FocusSystemRecords.h"

#include <array>
#include <string_view>

namespace larkspire {

namespace {

// Lowercased markers of lines that say no mode is active, each with the
// character it is looked up by: every occurrence of that character in a line
// is where a marker may stand, so a line is scanned once per anchor, not once
// per marker.
struct InactiveMarker {
    std::u16string_view text;
    char16_t anchor;
};

// Texts must be lowercase, since holdsAt folds only the letters of the line, and must contain
// their anchor, since the marker's start is worked out from it.
constexpr std::array inactiveMarkers {
    InactiveMarker {u"starting: 0", u':'},
    InactiveMarker {u"starting:0", u':'},
    InactiveMarker {u"starting: false", u':'},
    InactiveMarker {u"active mode assertion: (null)", u'('},
    InactiveMarker {u"activemodeidentifier: (null)", u'('},
    InactiveMarker {u"activemodeidentifier: '(null)'", u'('},
    InactiveMarker {u"semanticmodeidentifier: (null)", u'('},
    InactiveMarker {u"semanticmodeidentifier: '(null)'", u'('},
    InactiveMarker {u"semanticmodeidentifier: \"(null)\"", u'('},
    InactiveMarker {u"activemodeuuid: (null)", u'('},
    InactiveMarker {u"modeidentifier: (null)", u'('},
    InactiveMarker {u"modeidentifier: '(null)'", u'('},
};

char16_t codeUnit(QChar c)
{
    return c.unicode();
}

char16_t codeUnit(char c)
{
    // Through unsigned char, a byte of a multi-byte character becomes 0x80 to 0xFF whether or not
    // char is signed, so it never equals an ASCII marker character.
    return static_cast<unsigned char>(c);
}

// Whether `text` (UTF-16 or the bytes of UTF-8) holds `marker` at `start`, its
// ASCII letters in any case.
template <typename View> bool holdsAt(View text, qsizetype start, std::u16string_view marker)
{
    // A start below zero means the anchor stands too near the beginning of the text for the marker
    // to fit.
    if (start < 0 || start + qsizetype(marker.size()) > qsizetype(text.size())) {
        return false;
    }
    for (std::size_t i = 0; i < marker.size(); ++i) {
        char16_t c = codeUnit(text[start + qsizetype(i)]);
        if (c >= u'A' && c <= u'Z') {
            c = char16_t(c + (u'a' - u'A'));
        }
        if (c != marker[i]) {
            return false;
        }
    }
    return true;
}

bool saysNoModeIsActive(QStringView line)
{
    for (const char16_t anchor : {u':', u'('}) {
        for (qsizetype at = line.indexOf(QChar(anchor)); at >= 0; at = line.indexOf(QChar(anchor), at + 1)) {
            for (const InactiveMarker& marker : inactiveMarkers) {
                // The marker's start is the anchor's place less its offset in the marker: in
                // "starting: 0" the colon is at 8, so a colon at 20 in the line puts the start at
                // 12.
                if (marker.anchor == anchor && holdsAt(line, at - qsizetype(marker.text.find(anchor)), marker.text)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether `bytes` hold `marker` around some `anchor`, `offset` bytes into it.
bool holdsAround(std::string_view bytes, char anchor, qsizetype offset, std::u16string_view marker)
{
    for (auto at = bytes.find(anchor); at != std::string_view::npos; at = bytes.find(anchor, at + 1)) {
        if (holdsAt(bytes, qsizetype(at) - offset, marker)) {
            return true;
        }
    }
    return false;
}

// Whether the raw line can report anything: a marker of no active mode (each
// holds "starting:" or "(null)"), a mode description, or text one of the
// decoder's patterns needs. The log carries many other lines of the Focus
// process; they are passed over undecoded.
bool mayReport(QByteArrayView line)
{
    // This must let through every line interpret could report on. An inactive marker holding
    // neither text would need its own test here, or its lines would be lost before decoding.
    const std::string_view bytes(line.data(), std::size_t(line.size()));
    return holdsAround(bytes, ':', 8, u"starting") || holdsAround(bytes, '(', 0, u"(null)")
        || bytes.find("<DNDMode:") != std::string_view::npos || FocusMetadataDecoder::mayFindAnything(line);
}

// The value after `key` up to the next ';' in a mode description line.
std::optional<QString> fieldValue(const QString& line, QStringView key)
{
    // Only the first place the key occurs is tried, and a value with no closing ';' counts as
    // absent. In "name: Work; x" the key "name:" gives "Work".
    const qsizetype start = line.indexOf(key);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype valueStart = start + key.size();
    const qsizetype end = line.indexOf(u';', valueStart);
    if (end < 0) {
        return std::nullopt;
    }
    const QString value = line.mid(valueStart, end - valueStart).trimmed();
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

std::optional<QString> nonEmpty(std::optional<QString> text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

bool FocusLogStream::start(FocusSystemRecords& records)
{
    if (records_) {
        return true;
    }
    // Connected before the log is started, so that output arriving during the start is not missed;
    // a failed start takes both connections down again.
    QObject::connect(
        &records, &FocusSystemRecords::logOutput, &connections_, [this](const QByteArray& bytes) { consume(bytes); });
    QObject::connect(&records, &FocusSystemRecords::logEnded, &connections_, [this] { stop(); });
    if (!records.startLogStream()) {
        QObject::disconnect(&records, nullptr, &connections_, nullptr);
        return false;
    }
    records_ = &records;
    return true;
}

void FocusLogStream::stop()
{
    if (!records_) {
        return;
    }
    // records_ is emptied first, so a stop called again while this one runs returns at once.
    FocusSystemRecords* records = std::exchange(records_, nullptr);
    QObject::disconnect(records, nullptr, &connections_, nullptr);
    records->stopLogStream();
    finish();
}

void FocusLogStream::consume(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qsizetype lineFeed = bytes.indexOf('\n');
        const QByteArrayView piece = lineFeed < 0 ? bytes : bytes.first(lineFeed);
        if (lineFeed >= 0 && buffer_.isEmpty() && !isDiscardingLongLine_) {
            // A whole line in this read: parsed where it stands.
            if (piece.size() <= maximumLineLength) {
                processLine(piece);
            }
            bytes = bytes.sliced(lineFeed + 1);
            continue;
        }
        if (!isDiscardingLongLine_) {
            // The cap counts the pieces together: with 40000 bytes held, a piece of 30000 makes
            // 70000, over 65536, so the held part is dropped and the rest is skipped up to the
            // next line feed.
            if (buffer_.size() + piece.size() > maximumLineLength) {
                buffer_.clear();
                isDiscardingLongLine_ = true;
            } else {
                buffer_.append(piece);
            }
        }
        if (lineFeed < 0) {
            return;
        }
        if (!isDiscardingLongLine_) {
            processLine(buffer_);
        }
        // resize(0) keeps the allocation for the next split line, where clear would free it.
        buffer_.resize(0);
        isDiscardingLongLine_ = false;
        bytes = bytes.sliced(lineFeed + 1);
    }
}

void FocusLogStream::finish()
{
    buffer_.clear();
    isDiscardingLongLine_ = false;
    clear();
}

void FocusLogStream::processLine(QByteArrayView line)
{
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    if (line.isEmpty() || !mayReport(line) || !FocusText::decodeUtf8(line, text_)) {
        return;
    }
    const std::optional<FocusLogMetadata> report = interpret(text_);
    if (!report) {
        return;
    }
    if (!report->identifier && !report->name) {
        clear();
    } else {
        update(*report);
    }
}

std::optional<FocusLogMetadata> FocusLogStream::interpret(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u"Filtering the log data") || trimmed.startsWith(u"Timestamp")) {
        return std::nullopt;
    }
    // Tested before any extraction: from "modeIdentifier: '(null)'" the decoder's pattern would
    // capture "(null)" as though it were an identifier.
    if (saysNoModeIsActive(trimmed)) {
        return FocusLogMetadata {};
    }
    FocusLogMetadata found;
    if (trimmed.contains(u"<DNDMode:")) {
        found.identifier = fieldValue(trimmed, u"modeIdentifier:");
        found.name = fieldValue(trimmed, u"name:");
    }
    // The description's own fields win; the decoder fills only what they left absent.
    if (!found.identifier) {
        found.identifier = nonEmpty(FocusMetadataDecoder::extractIdentifier(trimmed));
    }
    if (!found.name) {
        found.name = nonEmpty(FocusMetadataDecoder::extractName(trimmed));
    }
    if (!found.identifier && !found.name) {
        return std::nullopt;
    }
    return found;
}

void FocusLogStream::update(const FocusLogMetadata& found)
{
    FocusLogMetadata copy;
    {
        const std::lock_guard lock(metadataLock_);
        // A field absent from this line keeps its earlier value: after an identifier on one line
        // and a name on the next, the listener gets both.
        if (found.identifier) {
            last_.identifier = found.identifier;
        }
        if (found.name) {
            last_.name = found.name;
        }
        copy = last_;
    }
    // Called with the lock released, as the mutex is not recursive and a callback that asks for
    // latestMetadata() would otherwise deadlock.
    if (onMetadataUpdate) {
        onMetadataUpdate(copy);
    }
}

void FocusLogStream::clear()
{
    {
        const std::lock_guard lock(metadataLock_);
        last_ = {};
    }
    if (onMetadataUpdate) {
        onMetadataUpdate({});
    }
}

std::optional<FocusLogMetadata> FocusLogStream::latestMetadata() const
{
    FocusLogMetadata copy;
    {
        const std::lock_guard lock(metadataLock_);
        copy = last_;
    }
    // Trimming works on the copy, outside the lock. A value of only spaces counts as absent here,
    // though the callback gets values as stored.
    const auto trimmedOrAbsent = [](const std::optional<QString>& text) -> std::optional<QString> {
        if (!text || text->trimmed().isEmpty()) {
            return std::nullopt;
        }
        return text->trimmed();
    };
    FocusLogMetadata result {trimmedOrAbsent(copy.identifier), trimmedOrAbsent(copy.name)};
    if (!result.identifier && !result.name) {
        return std::nullopt;
    }
    return result;
}

} // namespace larkspire
