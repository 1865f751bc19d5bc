#pragma once

// Declares a setting of a store together with its QML property: the member
// keeps its C++ face (value(), set(), subscribe(), key()), and QML reads and
// writes the property of the same name, told by `<name>Changed` after every
// assignment, from C++ or QML. The key and the fallback are written once, in
// the declaration:
//
//   class ConnectivitySettingsStore : public SettingsStoreBase {
//       Q_OBJECT
//   public:
//       LARKSPIRE_STORED_SETTING(bool, isFocusLiveActivityEnabled, QStringLiteral("settings.live.focus"), true)
//       LARKSPIRE_STORED_ENUM_SETTING(FocusAppearanceStyle, focusAppearanceStyle,
//           QStringLiteral("settings.focus.appearanceStyle"), FocusAppearanceStyle::iconsOnly)
//   };
//
//   Text { text: settings.focusAppearanceStyle }          // "iconsOnly"
//   Switch { checked: settings.isFocusLiveActivityEnabled
//            onToggled: settings.isFocusLiveActivityEnabled = checked }
//
// LARKSPIRE_STORED_SETTING(Type, name, key, fallback[, sanitiser]) declares a
// StoredDefault<Type>; LARKSPIRE_STORED_ENUM_SETTING does the same for a
// string-backed enumeration, which QML sees as the raw string of its case (a
// string that names no case is ignored); LARKSPIRE_PUBLISHED_SETTING(Type,
// name) declares a PublishedSetting<Type>, which the store's constructor
// builds; LARKSPIRE_PUBLISHED_ENUM_SETTING and LARKSPIRE_PUBLISHED_MAP_SETTING
// do the same for an enumeration and for a dictionary keyed by strings. Each
// leaves the class in its public section.

#include "Core/Notch/RawValueEnum.h"
#include "Core/Settings/PublishedSetting.h"
#include "Core/Settings/StoredDefault.h"
#include "Foundation/Subscription.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace larkspire::settingProperty {

// How a setting's value reads and writes as its QML property: as it is, as
// the raw string of an enumeration case, or as a map of variants.
template <typename T> const T& toQml(const T& value)
{
    return value;
}
template <typename Setting, typename T> void assignQml(Setting& setting, const T& value)
{
    setting.set(value);
}

template <typename E> QString enumToQml(E value)
{
    return rawValue(value);
}
// A string that names no case is ignored.
template <typename E, typename Setting> void assignEnumQml(Setting& setting, const QString& text)
{
    if (const auto value = fromRawValue<E>(text)) {
        setting.set(*value);
    }
}

template <typename V> QVariantMap mapToQml(const QMap<QString, V>& values)
{
    QVariantMap map;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        map.insert(it.key(), QVariant::fromValue(it.value()));
    }
    return map;
}
// Entries whose value does not convert to V are left out.
template <typename V, typename Setting> void assignMapQml(Setting& setting, const QVariantMap& map)
{
    QMap<QString, V> values;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QVariant value = it.value();
        if (value.convert(QMetaType::fromType<V>())) {
            values.insert(it.key(), value.value<V>());
        }
    }
    setting.set(values);
}

} // namespace larkspire::settingProperty

// The QML property `name` of type `QmlType`, its change signal, its reader
// (`toQml` of the value) and its writer (`assign(setting, qmlValue)`), and
// the subscription that emits `<name>Changed` after each assignment (not for
// the value at hand when subscribing). Leaves the class in its public section.
#define LARKSPIRE_SETTING_PROPERTY(QmlType, name, toQml, assign)                                                       \
    Q_PROPERTY(QmlType name READ name##Property WRITE name##PropertyWrite NOTIFY name##Changed)                        \
public:                                                                                                                \
    Q_SIGNAL void name##Changed();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    QmlType name##Property() const                                                                                     \
    {                                                                                                                  \
        return toQml(name.value());                                                                                    \
    }                                                                                                                  \
    void name##PropertyWrite(const QmlType& value)                                                                     \
    {                                                                                                                  \
        assign(name, value);                                                                                           \
    }                                                                                                                  \
    Subscription name##Notifier_                                                                                       \
        = name.subscribe(this, [this](const auto&) { Q_EMIT name##Changed(); }, {.dropFirst = true});                  \
                                                                                                                       \
public:

#define LARKSPIRE_STORED_SETTING(Type, name, ...)                                                                      \
    StoredDefault<Type> name {*this, __VA_ARGS__};                                                                     \
    LARKSPIRE_SETTING_PROPERTY(Type, name, settingProperty::toQml, settingProperty::assignQml)

#define LARKSPIRE_STORED_ENUM_SETTING(Type, name, ...)                                                                 \
    StoredDefault<Type> name {*this, __VA_ARGS__};                                                                     \
    LARKSPIRE_SETTING_PROPERTY(QString, name, settingProperty::enumToQml<Type>, settingProperty::assignEnumQml<Type>)

#define LARKSPIRE_PUBLISHED_SETTING(Type, name)                                                                        \
    PublishedSetting<Type> name;                                                                                       \
    LARKSPIRE_SETTING_PROPERTY(Type, name, settingProperty::toQml, settingProperty::assignQml)

#define LARKSPIRE_PUBLISHED_ENUM_SETTING(Type, name)                                                                   \
    PublishedSetting<Type> name;                                                                                       \
    LARKSPIRE_SETTING_PROPERTY(QString, name, settingProperty::enumToQml<Type>, settingProperty::assignEnumQml<Type>)

// A dictionary of QString to V, which QML sees as an object of its entries.
#define LARKSPIRE_PUBLISHED_MAP_SETTING(V, name)                                                                       \
    PublishedSetting<QMap<QString, V>> name;                                                                           \
    LARKSPIRE_SETTING_PROPERTY(QVariantMap, name, settingProperty::mapToQml<V>, settingProperty::assignMapQml<V>)
