/*
 * Turns UTF-8 JSON into a QJsonValue and a QJsonValue back into text. Parsing leaves the grammar
 * to Qt and reports a failure as an empty value with a message. Writing appends to a single string
 * passed down a recursion over arrays and objects, in which strings and keys share one escaping
 * routine.
 */
#include "JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace larkspire {

namespace {

void writeString(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    for (const QChar character : text) {
        switch (character.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '/':
            out += QLatin1String("\\/");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (character.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += character;
            }
        }
    }
    out += QLatin1Char('"');
}

QString numberText(double number)
{
    // Whole numbers below 2^53 in size are printed as plain integers, so 1e6 gives 1000000 with no
    // exponent, and negative zero gives 0. The bound also keeps the cast well inside the range of
    // qint64.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9007199254740992.0) {
        return QString::number(static_cast<qint64>(number));
    }
    // The fewest digits that still read back as the same double: 0.1 stays 0.1.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// Recursive: the parser has already held the nesting to maximumDepth.
void writeValue(QString& out, const QJsonValue& value, bool pretty, int depth)
{
    // Does nothing in compact output. The depth passed to writeValue() is that of the brackets, so
    // elements go one level deeper and the closing bracket returns to it: at depth 0 an element is
    // indented by two spaces and the bracket by none.
    const auto newline = [&](int level) {
        if (pretty) {
            out += QLatin1Char('\n');
            out += QString(level * 2, QLatin1Char(' '));
        }
    };
    switch (value.type()) {
    case QJsonValue::Null:
    // An undefined value is written as null too, so the output stays valid JSON.
    case QJsonValue::Undefined:
        out += QLatin1String("null");
        break;
    case QJsonValue::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        break;
    case QJsonValue::Double:
        out += numberText(value.toDouble());
        break;
    case QJsonValue::String:
        writeString(out, value.toString());
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        out += QLatin1Char('[');
        for (qsizetype index = 0; index < array.size(); ++index) {
            out += index > 0 ? QLatin1String(",") : QLatin1String("");
            newline(depth + 1);
            writeValue(out, array.at(index), pretty, depth + 1);
        }
        // An empty array stays on one line as [] in pretty output too.
        if (!array.isEmpty()) {
            newline(depth);
        }
        out += QLatin1Char(']');
        break;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        out += QLatin1Char('{');
        bool first = true;
        // QJsonObject keeps its keys sorted.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            out += first ? QLatin1String("") : QLatin1String(",");
            first = false;
            newline(depth + 1);
            writeString(out, it.key());
            out += pretty ? QLatin1String(" : ") : QLatin1String(":");
            writeValue(out, it.value(), pretty, depth + 1);
        }
        if (!object.isEmpty()) {
            newline(depth);
        }
        out += QLatin1Char('}');
        break;
    }
    }
}

} // namespace

JsonText::Parsed JsonText::parse(const QByteArray& utf8)
{
    // Wrapped in an array so that a bare value at the top parses too; the
    // wrapper must then hold exactly one value.
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson("[" + utf8 + "]", &error);
    if (error.error != QJsonParseError::NoError) {
        return {std::nullopt, error.errorString()};
    }
    const QJsonArray wrapper = document.array();
    // Blank input becomes an empty array and "1,2" becomes an array of two. Both are valid to the
    // parser, so only the count tells them from a single value.
    if (wrapper.size() != 1) {
        return {std::nullopt,
            wrapper.isEmpty() ? QStringLiteral("No JSON value") : QStringLiteral("More than one JSON value")};
    }
    return {wrapper.first(), {}};
}

QString JsonText::write(const QJsonValue& value, bool pretty)
{
    QString out;
    writeValue(out, value, pretty, 0);
    return out;
}

} // namespace larkspire
