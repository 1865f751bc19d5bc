// Agent log lines: every line the lazy reader takes (it is stricter than Qt's
// JSON reader: RFC 8259 alone) Qt's reader takes as one object too, and both
// find the same values in it.

#include "Features/CodingAgents/AgentJsonLine.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Walks both values in step, led by the type Qt reports, and returns false at the first
// difference. The depth grows by one with each array or object entered.
bool fuzzSameJson(const larkspire::AgentJsonValue& value, const QJsonValue& expected, int depth = 0)
{
    // Guards this walk's own stack: both readers refuse deeper nesting anyway.
    LARKSPIRE_FUZZ_CHECK(depth <= larkspire::AgentJsonLine::depthLimit + 1);
    switch (expected.type()) {
    case QJsonValue::Null:
        return value.isNull();
    case QJsonValue::Bool:
        return value.isBool() && value.toBool() == expected.toBool();
    case QJsonValue::Double:
        // Exact equality is intended: both readers must turn the same digits into the same double.
        return value.isDouble() && value.toDouble() == expected.toDouble();
    case QJsonValue::String:
        // The overload that takes a text is asked as well, so it has to agree with toString().
        return value.isString() && value.toString() == expected.toString() && value.isString(expected.toString());
    case QJsonValue::Array: {
        const QJsonArray array = expected.toArray();
        // Comparing the sizes first keeps array.at() below within range and catches an array that
        // is merely a longer or shorter version of the other.
        if (!value.isArray() || value.toArray().size() != array.size()) {
            return false;
        }
        qsizetype index = 0;
        for (const larkspire::AgentJsonValue element : value.toArray()) {
            if (!fuzzSameJson(element, array.at(index++), depth + 1)) {
                return false;
            }
        }
        return true;
    }
    case QJsonValue::Object: {
        const QJsonObject object = expected.toObject();
        const larkspire::AgentJsonObject read = value.toObject();
        const QList<larkspire::AgentJsonObject::Member> members = read.members();
        // QJsonObject holds one value for each key, so a line accepted with a key written twice
        // must list that key once here too.
        if (!value.isObject() || members.size() != object.size()) {
            return false;
        }
        for (const auto& member : members) {
            // Each value is compared twice, as listed in members() and as looked up by its key, so
            // that both ways of reaching it must give what Qt has.
            if (!object.contains(member.key) || !fuzzSameJson(member.value, object.value(member.key), depth + 1)
                || !fuzzSameJson(read.value(member.key), object.value(member.key), depth + 1)) {
                return false;
            }
        }
        return true;
    }
    // Reached when a key is absent from Qt's object: the loop over the root's members looks keys
    // up without contains(), gets Undefined for a missing one, and the false returned below fails
    // its check.
    case QJsonValue::Undefined:
        break;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = larkspire::fuzzBytes(data, size);
    larkspire::AgentJsonLine line;
    const bool read = line.read(bytes);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The comparison runs one way: a line that Qt takes and the lazy reader refuses passes without
    // any check.
    if (read) {
        LARKSPIRE_FUZZ_CHECK(error.error == QJsonParseError::NoError && document.isObject());
        const QJsonObject object = document.object();
        const larkspire::AgentJsonObject root = line.root();
        LARKSPIRE_FUZZ_CHECK(root.members().size() == object.size());
        for (const auto& member : root.members()) {
            LARKSPIRE_FUZZ_CHECK(fuzzSameJson(member.value, object.value(member.key)));
        }
    }
    return 0;
}
