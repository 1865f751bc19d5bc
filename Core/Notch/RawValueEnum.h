#pragma once

// Enumerations that are stored by the raw string of their case, which is the
// case name. Each such enumeration lists its cases, in declaration order, in a
// specialisation of RawValueCases:
//
//   enum class NotchBackgroundStyle { black, semi, glass, glassDark };
//   template <> struct RawValueCases<NotchBackgroundStyle> {
//       static constexpr std::array cases {RawValueCase {NotchBackgroundStyle::black, u"black"}, ...};
//   };
//
// and then has rawValue(style), fromRawValue<NotchBackgroundStyle>(text) and
// allCases<NotchBackgroundStyle>(). fromRawValue() matches exactly: another
// letter case or a blank around the name gives no case.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>

namespace larkspire {

template <typename E> struct RawValueCase {
    E value;
    std::u16string_view name;
};

// Spelt out for compilers without class template argument deduction for aggregates (clang before 17).
template <typename E> RawValueCase(E, std::u16string_view) -> RawValueCase<E>;

template <typename E> struct RawValueCases;

template <typename E> QString rawValue(E value)
{
    for (const auto& entry : RawValueCases<E>::cases) {
        if (entry.value == value) {
            // The names are literals: the string refers to them without a copy.
            return QString::fromRawData(
                reinterpret_cast<const QChar*>(entry.name.data()), static_cast<qsizetype>(entry.name.size()));
        }
    }
    return {};
}

template <typename E> std::optional<E> fromRawValue(QStringView text)
{
    for (const auto& entry : RawValueCases<E>::cases) {
        if (QStringView(entry.name.data(), static_cast<qsizetype>(entry.name.size())) == text) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <typename E> constexpr auto allCases()
{
    constexpr auto& cases = RawValueCases<E>::cases;
    std::array<E, cases.size()> values {};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        values[i] = cases[i].value;
    }
    return values;
}

} // namespace larkspire
