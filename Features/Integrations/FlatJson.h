#pragma once

// A JSON text parsed once (nlohmann-json's parser events) into one flat list
// of values, read in place: a provider's answer of 2 MiB holds hundreds of
// thousands of values, and a tree of objects would allocate each one. A
// number keeps how it was written (whole, or with a fraction or exponent and
// its text). A name repeated in an object reads as its last value, as the
// platform's JSON document has it.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace larkspire {

class FlatJson {
public:
    enum class Type : std::uint8_t { null, boolean, integer, unsignedInteger, fraction, string, array, object };

    // One value of the document, or none (an absent member). Valid while its document lives.
    class Value {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Value;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = Value;

            Value operator*() const { return {document_, index_}; }
            Iterator& operator++();
            bool operator==(const Iterator& other) const { return index_ == other.index_; }

        private:
            friend class Value;
            Iterator(const FlatJson* document, std::uint32_t index) : document_(document), index_(index) { }
            const FlatJson* document_;
            std::uint32_t index_;
        };

        Value() = default;

        bool isAbsent() const { return document_ == nullptr; }
        bool isAbsentOrNull() const { return isAbsent() || type() == Type::null; }
        bool isNumber() const;
        bool is(Type kind) const { return !isAbsent() && type() == kind; }
        Type type() const;

        // An object's last member of that name; none when there is none or this is no object.
        Value member(std::string_view name) const;
        // The elements of an array or the member values of an object; nothing for anything else.
        Iterator begin() const;
        Iterator end() const;
        qsizetype size() const;
        // The name under which this value is a member of an object.
        std::string_view key() const;

        std::optional<QString> string() const;
        std::optional<bool> boolean() const;
        // A number that is exactly a 64-bit integer, however it was written.
        std::optional<qint64> wholeNumber() const;
        // A number's text: whole numbers in their shortest form, others as written.
        std::optional<QString> numberText() const;

    private:
        friend class FlatJson;
        Value(const FlatJson* document, std::uint32_t index) : document_(document), index_(index) { }
        const FlatJson* document_ = nullptr;
        std::uint32_t index_ = 0;
    };

    // None when `json` is not one well-formed JSON value.
    static std::optional<FlatJson> parse(const QByteArray& json);

    Value root() const { return {this, 0}; }

private:
    struct Text {
        std::uint32_t offset;
        std::uint32_t length;
    };
    struct Node {
        Type type = Type::null;
        bool boolean = false;
        // The index past this value and everything inside it.
        std::uint32_t end = 0;
        Text key {};
        union {
            qint64 integer = 0;
            quint64 unsignedInteger;
            // Strings and the text of fractions.
            Text text;
        };
    };
    class Builder;

    std::string_view text(Text span) const { return std::string_view(texts_).substr(span.offset, span.length); }

    std::vector<Node> nodes_;
    std::string texts_;
};

} // namespace larkspire
