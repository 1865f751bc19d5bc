/*
 * Turns the mode configurations document into a flat list of modes and searches it for one of
 * them. A lookup folds its name and identifier, gets the list from loadModes() and compares folded
 * text mode by mode. modesOf() is the step shared by decode() and the cached path, and it is
 * strict: one malformed record makes the whole document absent rather than giving a partial list.
 */
#include "FocusMetadataReader.h"

#include "FocusRecordFile.h"
#include "FocusText.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace larkspire {

namespace {

// An absent key is allowed and leaves isValid alone, while a present value that is not a string,
// null included, clears it. Nothing here sets the flag again, so one flag gathers the outcome of
// several calls.
std::optional<QString> optionalString(const QJsonObject& object, QStringView key, bool& isValid)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        return std::nullopt;
    }
    isValid = isValid && value.isString();
    return value.toString();
}

std::optional<QList<FocusModeConfiguration>> modesOf(const FocusRecordFile::Result& file)
{
    if (file.outcome != FocusRecordFile::Outcome::read || !file.root.value(u"data").isArray()) {
        return std::nullopt;
    }
    QList<FocusModeConfiguration> modes;
    bool isValid = true;
    for (const QJsonValue& entry : file.root.value(u"data").toArray()) {
        const QJsonValue configurations = entry.toObject().value(u"modeConfigurations");
        if (!entry.isObject() || !configurations.isObject()) {
            return std::nullopt;
        }
        // QJsonObject iterates in key order, so the modes inside one object come out sorted by
        // key, while the entries of the data array keep their order.
        for (const QJsonValue& wrapper : configurations.toObject()) {
            const QJsonValue mode = wrapper.toObject().value(u"mode");
            if (!wrapper.isObject() || !mode.isObject()) {
                return std::nullopt;
            }
            const QJsonObject fields = mode.toObject();
            const std::optional<QString> name = optionalString(fields, u"name", isValid);
            const std::optional<QString> identifier = optionalString(fields, u"modeIdentifier", isValid);
            FocusModeConfiguration configuration {name.value_or(QString()), identifier.value_or(QString()),
                optionalString(fields, u"symbolImageName", isValid), optionalString(fields, u"tintColorName", isValid)};
            if (!isValid || !name || !identifier) {
                return std::nullopt;
            }
            modes.append(std::move(configuration));
        }
    }
    return modes;
}

} // namespace

std::optional<QList<FocusModeConfiguration>> FocusMetadataReader::decode(const QByteArray& contents)
{
    return modesOf(FocusRecordFile::decode(contents));
}

// The pointer leads into cachedModes_, so it holds only until a later call decodes again.
const QList<FocusModeConfiguration>* FocusMetadataReader::loadModes()
{
    if (!path_) {
        return nullptr;
    }
    const QFileInfo info(*path_);
    const std::optional<QDateTime> modified
        = info.exists() && info.lastModified().isValid() ? std::optional(info.lastModified()) : std::nullopt;
    // Without a usable modification date the cache is bypassed and the file is read on each call.
    if (cachedModes_ && modified && modified == cachedModificationDate_) {
        return &*cachedModes_;
    }
    ++decodeCount_;
    cachedModes_ = modesOf(FocusRecordFile::read(*path_));
    // A failed decode leaves neither list nor date, so the next lookup tries the file again.
    cachedModificationDate_ = cachedModes_ ? modified : std::nullopt;
    return cachedModes_ ? &*cachedModes_ : nullptr;
}

std::optional<FocusModeConfiguration> FocusMetadataReader::modeConfiguration(
    const QString& name, const std::optional<QString>& identifier)
{
    const QString foldedName = FocusText::folded(name.trimmed());
    const QString foldedIdentifier = identifier ? FocusText::folded(identifier->trimmed()) : QString();
    const QList<FocusModeConfiguration>* modes = loadModes();
    if (!modes) {
        return std::nullopt;
    }
    for (const FocusModeConfiguration& mode : *modes) {
        // Empty values are skipped, else a lookup without an identifier would match a mode whose
        // identifier is empty.
        if (!foldedIdentifier.isEmpty() && FocusText::folded(mode.modeIdentifier) == foldedIdentifier) {
            return mode;
        }
        if (!foldedName.isEmpty() && FocusText::folded(mode.name) == foldedName) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace larkspire
