#include "FocusLogStream.h"

#include "FocusMetadataDecoder.h"
#include "FocusText.h"

#include "Platform/FocusSystemRecords.h"

#include <array>

namespace larkspire {

namespace {

// Lowercased markers of lines that say no mode is active.
constexpr std::array inactiveMarkers {
    "starting: 0",
    "starting:0",
    "starting: false",
    "active mode assertion: (null)",
    "activemodeidentifier: (null)",
    "activemodeidentifier: '(null)'",
    "semanticmodeidentifier: (null)",
    "semanticmodeidentifier: '(null)'",
    "semanticmodeidentifier: \"(null)\"",
    "activemodeuuid: (null)",
    "modeidentifier: (null)",
    "modeidentifier: '(null)'",
};

// The value after `key` up to the next ';' in a mode description line.
std::optional<QString> fieldValue(const QString& line, QStringView key)
{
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
        if (!isDiscardingLongLine_) {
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
        buffer_.clear();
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
    if (line.isEmpty()) {
        return;
    }
    const std::optional<QString> text = FocusText::utf8(line);
    if (!text) {
        return;
    }
    const std::optional<FocusLogMetadata> report = interpret(*text);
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
    const QString lowered = trimmed.toLower();
    for (const char* marker : inactiveMarkers) {
        if (lowered.contains(QLatin1String(marker))) {
            return FocusLogMetadata {};
        }
    }
    FocusLogMetadata found;
    if (trimmed.contains(u"<DNDMode:")) {
        found.identifier = fieldValue(trimmed, u"modeIdentifier:");
        found.name = fieldValue(trimmed, u"name:");
    }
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
        if (found.identifier) {
            last_.identifier = found.identifier;
        }
        if (found.name) {
            last_.name = found.name;
        }
        copy = last_;
    }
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
