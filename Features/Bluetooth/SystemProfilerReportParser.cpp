/*
 * Accepts a report only when it passes each check in turn: size, nesting depth, valid JSON, an
 * object at the top, and a non-empty array of objects under the one key it reads. The checks on
 * the raw bytes come first, so the JSON parser only meets input of bounded size and depth. A
 * caller gets a whole dictionary or nothing, with no sign of which check failed.
 */
#include "SystemProfilerReportParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace larkspire::SystemProfilerReportParser {

namespace {

// The nesting of arrays and objects, counted on the raw text so that a deep
// document is refused before it is parsed.
bool isWithinDepth(const QByteArray& json)
{
    // Brackets inside a string are text, not nesting, so the scan follows the quotes: {"a":"[["}
    // reaches depth 1, not 3.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            // A backslash covers just the one character after it: in \" the quote does not end the
            // string, while in \\" it does.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maximumDepth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets can take the count below zero; such text is left for the
            // JSON parser to refuse.
            --depth;
        }
    }
    return true;
}

} // namespace

std::optional<QVariantMap> parse(const QByteArray& output)
{
    if (output.isEmpty() || output.size() > maximumSize || !isWithinDepth(output)) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonValue controllers = document.object().value(QStringLiteral("SPBluetoothDataType"));
    if (!controllers.isArray() || controllers.toArray().isEmpty()) {
        return std::nullopt;
    }
    const QJsonArray list = controllers.toArray();
    // One element of another type refuses the whole list, although only the first is returned: an
    // object followed by a number gives no report.
    for (const QJsonValue& element : list) {
        if (!element.isObject()) {
            return std::nullopt;
        }
    }
    return list.first().toObject().toVariantMap();
}

} // namespace larkspire::SystemProfilerReportParser
