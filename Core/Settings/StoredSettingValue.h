#pragma once

// How each kind of setting value is read from and written to the user
// defaults. A lookup sees the argument domain, then what the app stored, then
// the registered defaults table; what it finds is accepted only when it is of
// the setting's kind, otherwise the setting's own fallback is returned:
//
//   bool         a stored Boolean, or a number equal to 0 or 1
//   qint64       a number exactly representable as a 64-bit integer (3.0 is 3;
//                a Boolean is 0 or 1); not 2.5, not NaN
//   double       any finite number (a Boolean is 0.0 or 1.0)
//   QString      a string, or a finite number as its shortest decimal text
//   QStringList  an array whose elements are all strings
//   enumerations a string equal to the raw string of one of its cases
//
// Strings are never coerced into Booleans or numbers.

#include "Core/Notch/RawValueEnum.h"
#include "Platform/UserDefaults.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <optional>
#include <type_traits>

namespace larkspire {

template <typename T> struct StoredSettingValue;

// Reading and writing are alike for every kind: accept() of the kind decides
// what a found value means; the value is stored as it is.
template <typename T> struct StoredSettingAccess {
    static T read(const UserDefaults& defaults, const QString& key, const T& defaultValue)
    {
        return StoredSettingValue<T>::accept(defaults.value(key)).value_or(defaultValue);
    }
    static void write(UserDefaults& defaults, const QString& key, const T& value) { defaults.setValue(key, value); }
};

template <> struct StoredSettingValue<bool> : StoredSettingAccess<bool> {
    static std::optional<bool> accept(const QVariant& found);
};

template <> struct StoredSettingValue<qint64> : StoredSettingAccess<qint64> {
    static std::optional<qint64> accept(const QVariant& found);
};

template <> struct StoredSettingValue<double> : StoredSettingAccess<double> {
    static std::optional<double> accept(const QVariant& found);
};

template <> struct StoredSettingValue<QString> : StoredSettingAccess<QString> {
    static std::optional<QString> accept(const QVariant& found);
};

template <> struct StoredSettingValue<QStringList> : StoredSettingAccess<QStringList> {
    static std::optional<QStringList> accept(const QVariant& found);
};

template <typename E>
concept StringBackedEnumeration = std::is_enum_v<E> && requires { RawValueCases<E>::cases; };

// The one implementation shared by every string-backed settings enumeration.
template <StringBackedEnumeration E> struct StoredSettingValue<E> : StoredSettingAccess<E> {
    static std::optional<E> accept(const QVariant& found)
    {
        if (found.typeId() != QMetaType::QString) {
            return std::nullopt;
        }
        return fromRawValue<E>(found.toString());
    }
    // Stored by the raw string of its case.
    static void write(UserDefaults& defaults, const QString& key, E value) { defaults.setValue(key, rawValue(value)); }
};

template <typename T>
concept StoredSettingKind = std::equality_comparable<T> && requires(const QVariant& found) {
    { StoredSettingValue<T>::accept(found) } -> std::same_as<std::optional<T>>;
};

} // namespace larkspire
