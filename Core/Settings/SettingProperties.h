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
// builds. Each leaves the class in its public section.

#include "Core/Notch/RawValueEnum.h"
#include "Core/Settings/PublishedSetting.h"
#include "Core/Settings/StoredDefault.h"
#include "Foundation/Subscription.h"

#include <QString>

// The QML property `name` of type `QmlType` and its change signal; the
// macros below add its reader and writer.
#define LARKSPIRE_SETTING_PROPERTY(QmlType, name)                                                                      \
    Q_PROPERTY(QmlType name READ name##Property WRITE name##PropertyWrite NOTIFY name##Changed)                        \
public:                                                                                                                \
    Q_SIGNAL void name##Changed();

// Emits `<name>Changed` after each assignment (not for the value at hand when subscribing).
#define LARKSPIRE_SETTING_NOTIFIER(name)                                                                               \
    Subscription name##Notifier_                                                                                       \
        = name.subscribe(this, [this](const auto&) { Q_EMIT name##Changed(); }, {.dropFirst = true});

#define LARKSPIRE_STORED_SETTING(Type, name, ...)                                                                      \
    LARKSPIRE_SETTING_PROPERTY(Type, name)                                                                             \
    StoredDefault<Type> name {*this, __VA_ARGS__};                                                                     \
                                                                                                                       \
private:                                                                                                               \
    Type name##Property() const                                                                                        \
    {                                                                                                                  \
        return name.value();                                                                                           \
    }                                                                                                                  \
    void name##PropertyWrite(const Type& value)                                                                        \
    {                                                                                                                  \
        name.set(value);                                                                                               \
    }                                                                                                                  \
    LARKSPIRE_SETTING_NOTIFIER(name)                                                                                   \
public:

#define LARKSPIRE_STORED_ENUM_SETTING(Type, name, ...)                                                                 \
    LARKSPIRE_SETTING_PROPERTY(QString, name)                                                                          \
    StoredDefault<Type> name {*this, __VA_ARGS__};                                                                     \
                                                                                                                       \
private:                                                                                                               \
    QString name##Property() const                                                                                     \
    {                                                                                                                  \
        return rawValue(name.value());                                                                                 \
    }                                                                                                                  \
    void name##PropertyWrite(const QString& text)                                                                      \
    {                                                                                                                  \
        if (const auto value = fromRawValue<Type>(text)) {                                                             \
            name.set(*value);                                                                                          \
        }                                                                                                              \
    }                                                                                                                  \
    LARKSPIRE_SETTING_NOTIFIER(name)                                                                                   \
public:

#define LARKSPIRE_PUBLISHED_SETTING(Type, name)                                                                        \
    LARKSPIRE_SETTING_PROPERTY(Type, name)                                                                             \
    PublishedSetting<Type> name;                                                                                       \
                                                                                                                       \
private:                                                                                                               \
    Type name##Property() const                                                                                        \
    {                                                                                                                  \
        return name.value();                                                                                           \
    }                                                                                                                  \
    void name##PropertyWrite(const Type& value)                                                                        \
    {                                                                                                                  \
        name.set(value);                                                                                               \
    }                                                                                                                  \
    LARKSPIRE_SETTING_NOTIFIER(name)                                                                                   \
public:
