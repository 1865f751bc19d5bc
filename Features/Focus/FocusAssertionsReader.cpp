/*
 * Turns the system's Focus assertions JSON into one FocusAssertionState. readState loads the file
 * at the stored path and stateOf takes bytes already in memory; both end in decodedState, so the
 * same rules hold for either. A missing path or an unreadable file answers `unreadable`, while
 * content of the wrong shape answers `off`.
 */
#include "FocusAssertionsReader.h"

#include "FocusRecordFile.h"

#include <QJsonArray>

namespace larkspire {

namespace {

// A present key of the wrong JSON type fails the whole decode, as a missing "data" does.
bool isOptionalOf(const QJsonValue& value, QJsonValue::Type type)
{
    return value.isUndefined() || value.type() == type;
}

FocusAssertionState decodedState(const FocusRecordFile::Result& file)
{
    if (file.outcome == FocusRecordFile::Outcome::unreadable) {
        return FocusAssertionState::unreadable();
    }
    if (file.outcome == FocusRecordFile::Outcome::undecodable || !file.root.value(u"data").isArray()) {
        return FocusAssertionState::off();
    }
    // The walk goes on after an identifier is found, because a wrongly typed value in a later
    // record still turns the whole answer to `off`.
    std::optional<QString> asserted;
    for (const QJsonValue& entry : file.root.value(u"data").toArray()) {
        if (!entry.isObject()) {
            return FocusAssertionState::off();
        }
        const QJsonValue records = entry.toObject().value(u"storeAssertionRecords");
        if (!isOptionalOf(records, QJsonValue::Array)) {
            return FocusAssertionState::off();
        }
        for (const QJsonValue& record : records.toArray()) {
            if (!record.isObject()) {
                return FocusAssertionState::off();
            }
            const QJsonValue details = record.toObject().value(u"assertionDetails");
            if (!isOptionalOf(details, QJsonValue::Object)) {
                return FocusAssertionState::off();
            }
            const QJsonValue identifier = details.toObject().value(u"assertionDetailsModeIdentifier");
            if (!isOptionalOf(identifier, QJsonValue::String)) {
                return FocusAssertionState::off();
            }
            // The first identifier that is not blank wins. Trimming serves only this test: " Work
            // " is kept with its spaces, while "  " is passed over.
            if (!asserted && !identifier.toString().trimmed().isEmpty()) {
                asserted = identifier.toString();
            }
        }
    }
    return asserted ? FocusAssertionState::on(*asserted) : FocusAssertionState::off();
}

} // namespace

FocusAssertionState FocusAssertionsReader::readState() const
{
    if (!path_) {
        return FocusAssertionState::unreadable();
    }
    return decodedState(FocusRecordFile::read(*path_));
}

FocusAssertionState FocusAssertionsReader::stateOf(const QByteArray& contents)
{
    return decodedState(FocusRecordFile::decode(contents));
}

} // namespace larkspire
