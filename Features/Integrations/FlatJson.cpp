/*
 * Turns JSON text into nodes in document order and answers reads from that list. The parser calls
 * the Builder back for its events; string bytes, names and the text of fractions go into one
 * shared buffer, and a stack tracks the containers still open. A container is followed directly by
 * its contents and records the index past them, so stepping to a sibling is one jump. For
 * {"a":[1,2],"b":3} the nodes are the object (end 5), the array (end 4), 1 (end 3), 2 (end 4) and
 * 3 (end 5).
 */
#include "FlatJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace larkspire {

// Appends a node per parser event; containers are closed by recording where they end.
class FlatJson::Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(FlatJson& document) : document_(document) { }

    bool null() override { return addValue(Node {}); }
    bool boolean(bool value) override
    {
        Node node;
        node.type = Type::boolean;
        node.boolean = value;
        return addValue(node);
    }
    bool number_integer(number_integer_t value) override
    {
        Node node;
        node.type = Type::integer;
        node.integer = value;
        return addValue(node);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        Node node;
        node.type = Type::unsignedInteger;
        node.unsignedInteger = value;
        return addValue(node);
    }
    bool number_float(number_float_t, const string_t& text) override
    {
        // The parser's double is dropped in favour of the text, which keeps the digits. Whole
        // numbers too large for 64 bits come this way too.
        Node node;
        node.type = Type::fraction;
        node.text = store(text);
        return addValue(node);
    }
    bool string(string_t& value) override
    {
        Node node;
        node.type = Type::string;
        node.text = store(value);
        return addValue(node);
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Type::object); }
    bool key(string_t& name) override
    {
        // The name arrives before its value's event, so it is held until add() creates that node.
        key_ = store(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Type::array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    Text store(const std::string& text)
    {
        const Text span {std::uint32_t(document_.texts_.size()), std::uint32_t(text.size())};
        document_.texts_ += text;
        return span;
    }

    std::uint32_t add(Node node)
    {
        // Elements of an array keep the empty key; without this test they would take the last name
        // read, since key_ is not cleared.
        if (!open_.empty() && document_.nodes_[open_.back()].type == Type::object) {
            node.key = key_;
        }
        document_.nodes_.push_back(node);
        return std::uint32_t(document_.nodes_.size() - 1);
    }

    bool addValue(Node node)
    {
        const std::uint32_t index = add(node);
        document_.nodes_[index].end = index + 1;
        return true;
    }

    bool open(Type type)
    {
        Node node;
        node.type = type;
        // add() runs before the push, so the container gets its key from its parent and not from
        // itself.
        open_.push_back(add(node));
        return true;
    }

    bool close()
    {
        // The nodes added since open() lie inside this container. An empty one gets its own index
        // plus one, which makes begin() equal end().
        document_.nodes_[open_.back()].end = std::uint32_t(document_.nodes_.size());
        open_.pop_back();
        return true;
    }

    FlatJson& document_;
    std::vector<std::uint32_t> open_;
    Text key_ {};
};

std::optional<FlatJson> FlatJson::parse(const QByteArray& json)
{
    // Offsets are 32-bit: neither the values nor their texts can outgrow the input.
    if (json.size() >= qsizetype(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    FlatJson document;
    // Every value but the first follows a comma or opens a container: an upper bound, so the list never moves.
    const auto opens
        = std::count_if(json.cbegin(), json.cend(), [](char c) { return c == ',' || c == '[' || c == '{'; });
    document.nodes_.reserve(std::size_t(opens) + 1);
    document.texts_.reserve(std::size_t(json.size()));
    Builder builder(document);
    // The parse is strict: text after the first value, or empty input, fails. Success therefore
    // leaves a node at index 0 for root().
    if (!nlohmann::json::sax_parse(json.cbegin(), json.cend(), &builder)) {
        return std::nullopt;
    }
    return document;
}

FlatJson::Value::Iterator& FlatJson::Value::Iterator::operator++()
{
    // Skips nested values as well: in {"a":[1,2],"b":3} it goes from the array at index 1 to the 3
    // at index 4.
    index_ = document_->nodes_[index_].end;
    return *this;
}

FlatJson::Type FlatJson::Value::type() const
{
    return document_->nodes_[index_].type;
}

bool FlatJson::Value::isNumber() const
{
    return is(Type::integer) || is(Type::unsignedInteger) || is(Type::fraction);
}

FlatJson::Value FlatJson::Value::member(std::string_view name) const
{
    Value found;
    if (is(Type::object)) {
        // The search does not stop at a match, so the last of repeated names wins; the cost grows
        // with the member count.
        for (const Value value : *this) {
            if (value.key() == name) {
                found = value;
            }
        }
    }
    return found;
}

qsizetype FlatJson::Value::size() const
{
    return std::distance(begin(), end());
}

FlatJson::Value::Iterator FlatJson::Value::begin() const
{
    // Contents start right after the node. For a scalar that index is also its end, so the range
    // is empty.
    return isAbsent() ? Iterator(nullptr, 0) : Iterator(document_, index_ + 1);
}

FlatJson::Value::Iterator FlatJson::Value::end() const
{
    return isAbsent() ? Iterator(nullptr, 0) : Iterator(document_, document_->nodes_[index_].end);
}

std::string_view FlatJson::Value::key() const
{
    return isAbsent() ? std::string_view() : document_->text(document_->nodes_[index_].key);
}

std::optional<QString> FlatJson::Value::string() const
{
    if (!is(Type::string)) {
        return std::nullopt;
    }
    const std::string_view text = document_->text(document_->nodes_[index_].text);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<bool> FlatJson::Value::boolean() const
{
    return is(Type::boolean) ? std::optional(document_->nodes_[index_].boolean) : std::nullopt;
}

std::optional<qint64> FlatJson::Value::wholeNumber() const
{
    if (isAbsent()) {
        return std::nullopt;
    }
    const Node& node = document_->nodes_[index_];
    switch (node.type) {
    case Type::integer:
        return node.integer;
    case Type::unsignedInteger:
        // 9223372036854775807 still fits; one more would turn negative in the cast below.
        if (node.unsignedInteger > quint64(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return qint64(node.unsignedInteger);
    case Type::fraction: {
        const std::string_view text = document_->text(node.text);
        bool ok = false;
        const double value = QByteArray::fromRawData(text.data(), qsizetype(text.size())).toDouble(&ok);
        // [-2^63, 2^63): what a 64-bit integer holds, and whole.
        constexpr double bound = 9223372036854775808.0;
        // Written with a fraction or exponent, 1e3 gives 1000 and 2.0 gives 2, while 1.5 is
        // refused. The upper bound is exclusive because 2^63 itself does not fit.
        if (!ok || !(value >= -bound && value < bound) || std::trunc(value) != value) {
            return std::nullopt;
        }
        return qint64(value);
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> FlatJson::Value::numberText() const
{
    if (isAbsent()) {
        return std::nullopt;
    }
    const Node& node = document_->nodes_[index_];
    switch (node.type) {
    case Type::integer:
        return QString::number(node.integer);
    case Type::unsignedInteger:
        return QString::number(node.unsignedInteger);
    case Type::fraction: {
        const std::string_view text = document_->text(node.text);
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    default:
        return std::nullopt;
    }
}

} // namespace larkspire
