#pragma once

// A JSON text read once, from nlohmann-json's parser events, by a reader that
// keeps only what it needs as the values go by: a provider's answer of 2 MiB
// holds hundreds of thousands of values, and building any tree or list of
// them first costs more than the reading. Each value arrives with its depth
// (the top level is 0) and its name in its object; a container arrives as
// its opening, its contents follow one level deeper, then its end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <string_view>

namespace larkspire {

class JsonEvents {
public:
    enum class Kind : std::uint8_t { null, boolean, wholeNumber, otherNumber, string, object, array };

    // Valid only during the call that hands it over.
    struct Value {
        Kind kind = Kind::null;
        int depth = 0;
        // Empty for an element of an array and for the top level.
        std::string_view key;
        bool boolean = false;
        // Set for `wholeNumber`: a number that is exactly a 64-bit integer, however it was written.
        qint64 wholeNumber = 0;
        // Set for `string` (UTF-8).
        std::string_view text;

        bool is(std::string_view name) const { return key == name; }
        QString string() const { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
    };

    class Reader {
    public:
        virtual void value(const Value& value) = 0;
        // The object or array opened at `depth` is closed.
        virtual void end(int depth) = 0;

    protected:
        ~Reader() = default;
    };

    // False when `json` is not one well-formed JSON value (what `reader` was given until then stands).
    static bool read(const QByteArray& json, Reader& reader);
};

} // namespace larkspire
