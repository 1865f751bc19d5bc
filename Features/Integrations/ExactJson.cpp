/*
 * Reads and writes JSON while keeping numbers as text, so amounts do not pass through a double.
 * parse feeds parser events to a builder that assembles a tree of CBOR values, with a number
 * stored as a string under `numberTag`. write walks such a tree back to JSON, and the to…
 * functions convert a tagged number when it is wanted.
 */
#include "ExactJson.h"

#include <QCborArray>
#include <QCborMap>
#include <QLocale>

#include <nlohmann/json.hpp>

#include <vector>

namespace larkspire::ExactJson {

namespace {

// Builds the tree from the parser's events, numbers by their text.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Complete once the outermost value has closed; parse takes it only after the parser reports
    // success.
    QCborValue result;

    bool null() override { return add(QCborValue(nullptr)); }
    bool boolean(bool value) override { return add(QCborValue(value)); }
    bool number_integer(number_integer_t value) override { return add(number(qint64(value))); }
    // Also holds values above the qint64 range; toInteger gives none for those.
    bool number_unsigned(number_unsigned_t value) override { return add(number(QString::number(value))); }
    // Ignores the parsed double and keeps the source text, so "1.50" stays "1.50". Integers too
    // large for 64 bits arrive here as well.
    bool number_float(number_float_t, const string_t& text) override
    {
        return add(number(QString::fromStdString(text)));
    }
    bool string(string_t& value) override { return add(QCborValue(QString::fromStdString(value))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override
    {
        open_.push_back({true, {}, {}, {}});
        return true;
    }
    // Held until the member's value is finished, which may be after a whole nested object; that
    // object has its own entry and its own key.
    bool key(string_t& name) override
    {
        open_.back().key = QString::fromStdString(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override
    {
        open_.push_back({false, {}, {}, {}});
        return true;
    }
    bool end_array() override { return close(); }
    // Returning false makes sax_parse fail, which parse turns into none.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // A container whose end has not been reached. Either `map` or `array` is filled, depending on
    // `isMap`.
    struct Open {
        bool isMap;
        QCborMap map;
        QCborArray array;
        QString key;
    };

    // Puts a finished value into the innermost open container, or makes it the result if none is
    // open. A name that occurs twice in an object keeps its last value.
    bool add(QCborValue value)
    {
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().isMap) {
            open_.back().map.insert(open_.back().key, std::move(value));
        } else {
            open_.back().array.append(std::move(value));
        }
        return true;
    }
    bool close()
    {
        Open& last = open_.back();
        // The contents are moved out before the pop, which destroys what `last` refers to. The pop
        // in turn comes before add, so that the value lands in the parent.
        QCborValue done = last.isMap ? QCborValue(std::move(last.map)) : QCborValue(std::move(last.array));
        open_.pop_back();
        return add(std::move(done));
    }

    std::vector<Open> open_;
};

void writeTo(QByteArray& out, const QCborValue& value)
{
    if (value.isMap()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.toMap()) {
            out += first ? "" : ",";
            first = false;
            // The JSON library does the quoting and escaping, here and for string values.
            out += nlohmann::json(key.toString().toStdString()).dump();
            out += ':';
            writeTo(out, member);
        }
        out += '}';
    } else if (value.isArray()) {
        out += '[';
        bool first = true;
        for (const QCborValue& element : value.toArray()) {
            out += first ? "" : ",";
            first = false;
            writeTo(out, element);
        }
        out += ']';
    } else if (value.isTag() && value.tag() == numberTag) {
        // Written without quotes, exactly as stored.
        out += value.taggedValue().toString().toLatin1();
    } else if (value.isString()) {
        out += nlohmann::json(value.toString().toStdString()).dump();
    } else if (value.isBool()) {
        out += value.toBool() ? "true" : "false";
    } else {
        // Anything else ends up here, including a plain CBOR integer or double, so numbers must be
        // built with number() to be written as such.
        out += "null";
    }
}

std::optional<QString> numberText(const QCborValue& value)
{
    if (!value.isTag() || value.tag() != numberTag) {
        return std::nullopt;
    }
    return value.taggedValue().toString();
}

} // namespace

std::optional<QCborValue> parse(const QByteArray& json)
{
    TreeBuilder builder;
    // The whole input must be one JSON value; text after it makes the parse fail.
    if (!nlohmann::json::sax_parse(json.cbegin(), json.cend(), &builder)) {
        return std::nullopt;
    }
    return std::move(builder.result);
}

QByteArray write(const QCborValue& value)
{
    QByteArray out;
    writeTo(out, value);
    return out;
}

// The text is not checked and write copies it out as it is, so it must already be a valid JSON
// number.
QCborValue number(const QString& text)
{
    return QCborValue(numberTag, text);
}

// Uses the fewest digits that read back as the same double, such as "0.1". The value must be
// finite, as JSON has no form for NaN or infinity.
QCborValue number(double value)
{
    return number(QString::number(value, 'g', QLocale::FloatingPointShortest));
}

QCborValue number(qint64 value)
{
    return number(QString::number(value));
}

QCborValue number(const ExactDecimal& value)
{
    return number(value.toText());
}

std::optional<QString> string(const QCborValue& value)
{
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<double> toDouble(const QCborValue& value)
{
    const std::optional<QString> text = numberText(value);
    bool ok = false;
    // `ok` stays false when the value is no tagged number, so both failures give none.
    const double number = text ? text->toDouble(&ok) : 0;
    return ok ? std::optional(number) : std::nullopt;
}

// Takes plain integer text: "1000" converts, while "1e3" and "1.0" give none, though toDecimal
// accepts them.
std::optional<qint64> toInteger(const QCborValue& value)
{
    const std::optional<QString> text = numberText(value);
    bool ok = false;
    const qint64 number = text ? text->toLongLong(&ok) : 0;
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<ExactDecimal> toDecimal(const QCborValue& value)
{
    const std::optional<QString> text = numberText(value);
    return text ? ExactDecimal::fromText(*text) : std::nullopt;
}

} // namespace larkspire::ExactJson
