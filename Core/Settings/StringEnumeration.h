#pragma once

// Settings enumerations are stored by the raw string of their case. Each one
// declares its cases once, in declaration order, by specialising
// StringEnumeration:
//
//   enum class HotspotAppearanceStyle { minimal, detailed, battery };
//   template <> struct StringEnumeration<HotspotAppearanceStyle>
//       : StringEnumerationCases<HotspotAppearanceStyle, 3> {
//       static constexpr Table cases {{{HotspotAppearanceStyle::minimal, "minimal"}, ...}};
//   };
//
// An enumeration declared elsewhere with raw-value functions of its own joins by
// a specialisation whose rawValue()/fromRawValue() forward to them.
// fromRawValue() matches exactly (case-sensitive); a string that names no case
// gives nothing.

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace larkspire {

template <typename E> struct StringEnumeration;

template <typename E> struct EnumerationCase {
    E value;
    const char* rawValue;
};

template <typename E, std::size_t N> struct StringEnumerationCases {
    using Table = std::array<EnumerationCase<E>, N>;
};

template <typename E>
concept StringBackedEnumeration = requires(E value, QStringView raw)
{
    {
        StringEnumeration<E>::rawValue(value)
        } -> std::convertible_to<QString>;
    {
        StringEnumeration<E>::fromRawValue(raw)
        } -> std::same_as<std::optional<E>>;
}
|| requires
{
    StringEnumeration<E>::cases;
};

template <typename E> QString rawValue(E value)
{
    if constexpr (requires { StringEnumeration<E>::cases; }) {
        for (const auto& entry : StringEnumeration<E>::cases) {
            if (entry.value == value) {
                return QString::fromLatin1(entry.rawValue);
            }
        }
        return {};
    } else {
        return StringEnumeration<E>::rawValue(value);
    }
}

template <typename E> std::optional<E> enumerationCase(QStringView raw)
{
    if constexpr (requires { StringEnumeration<E>::cases; }) {
        for (const auto& entry : StringEnumeration<E>::cases) {
            if (raw == QLatin1StringView(entry.rawValue)) {
                return entry.value;
            }
        }
        return std::nullopt;
    } else {
        return StringEnumeration<E>::fromRawValue(raw);
    }
}

// Every case in declaration order, for the pickers of the settings pages.
template <typename E> auto allCases() requires requires
{
    StringEnumeration<E>::cases;
}
{
    std::array<E, StringEnumeration<E>::cases.size()> values {};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = StringEnumeration<E>::cases[i].value;
    }
    return values;
}

} // namespace larkspire
