/*
 * Passes nlohmann-json's parser callbacks on to a reader as they happen, with no tree in between.
 * Each callback fills one reused Value, and emit() adds the depth and the pending name before
 * handing it over. open() and close() move the depth around a container's contents. A callback
 * that returns false ends the parse.
 */
#include "JsonEvents.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace larkspire {

namespace {

// Hands each parser event to the reader with its depth and name.
class EventSource final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit EventSource(JsonEvents::Reader& reader) : reader_(reader) { }

    bool null() override { return emit(JsonEvents::Kind::null); }
    bool boolean(bool value) override
    {
        value_.boolean = value;
        return emit(JsonEvents::Kind::boolean);
    }
    bool number_integer(number_integer_t value) override
    {
        value_.wholeNumber = value;
        return emit(JsonEvents::Kind::wholeNumber);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        // A value past the signed maximum, such as 9223372036854775808, would not survive the
        // cast. It goes out as otherNumber while wholeNumber keeps whatever an earlier value left,
        // so readers must look at the kind first.
        if (value > number_unsigned_t(std::numeric_limits<qint64>::max())) {
            return emit(JsonEvents::Kind::otherNumber);
        }
        value_.wholeNumber = qint64(value);
        return emit(JsonEvents::Kind::wholeNumber);
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        // [-2^63, 2^63): what a 64-bit integer holds, and whole.
        constexpr double bound = 9223372036854775808.0;
        // 5.0 and 1e3 pass as 5 and 1000, while 2.5 does not. The upper bound is excluded because
        // casting 2^63 itself would overflow, and the negated range test also catches NaN.
        if (!(value >= -bound && value < bound) || std::trunc(value) != value) {
            return emit(JsonEvents::Kind::otherNumber);
        }
        value_.wholeNumber = qint64(value);
        return emit(JsonEvents::Kind::wholeNumber);
    }
    bool string(string_t& value) override
    {
        value_.text = value;
        return emit(JsonEvents::Kind::string);
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(JsonEvents::Kind::object); }
    bool key(string_t& name) override
    {
        // The parser's own buffer is overwritten by the value that follows.
        key_.assign(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonEvents::Kind::array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The name is cleared only after the reader returns, since value_.key points into key_;
    // clearing it leaves array elements nameless. For {"a":[1]} the reader gets the object at
    // depth 0, the array "a" at 1, the number at 2 with no name, then end(1) and end(0).
    bool emit(JsonEvents::Kind kind)
    {
        value_.kind = kind;
        value_.depth = depth_;
        value_.key = key_;
        reader_.value(value_);
        key_.clear();
        return true;
    }

    bool open(JsonEvents::Kind kind)
    {
        emit(kind);
        ++depth_;
        return true;
    }

    bool close()
    {
        // Lowered first, so that the end carries the same depth as its opening.
        reader_.end(--depth_);
        return true;
    }

    JsonEvents::Reader& reader_;
    JsonEvents::Value value_;
    std::string key_;
    int depth_ = 0;
};

} // namespace

bool JsonEvents::read(const QByteArray& json, Reader& reader)
{
    EventSource source(reader);
    return nlohmann::json::sax_parse(json.cbegin(), json.cend(), &source);
}

} // namespace larkspire
