#pragma once

// The priorities of the twelve kinds of live activity that compete for the
// notch: the built-in ones and the user's overrides, stored in the user
// defaults under "settings.notch.priorityOverrides" as a dictionary from the
// key's raw value to an integer in 0...20 (an entry only where it differs from
// the default). Higher wins.
//
// Content types read their effective priority afresh each time:
//
//   int priority() const override {
//       return NotchContentPriority::resolvedValue(NotchContentPriority::Key::timer, defaults_);
//   }
//
// The one writer of the overrides (the application settings store) cleans what
// it writes with sanitizedOverrides() and then posts
// prioritiesDidChangeNotification() on the NotificationCenter.

#include "Core/Notch/RawValueEnum.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class UserDefaults;

class NotchContentPriority {
public:
    enum class Key {
        focus,
        hotspot,
        download,
        trayActive,
        airDropTransferActive,
        nowPlaying,
        timer,
        calendar,
        fileConverterActive,
        screenRecording,
        codingAgent,
        meeting,
    };

    // From a key's raw value to its priority.
    using Overrides = QMap<QString, int>;

    static constexpr int minimumOverride = 0;
    static constexpr int maximumOverride = 20;

    NotchContentPriority() = delete;

    static QString overridesKey() { return QStringLiteral("settings.notch.priorityOverrides"); }
    static QString prioritiesDidChangeNotification()
    {
        return QStringLiteral("Larkspire.notchContentPrioritiesDidChange");
    }

    // The key's identity: its raw value.
    static QString id(Key key);
    static int defaultPriority(Key key);
    // Localisation key of the key's row on the priorities settings page.
    static QString titleKey(Key key);
    // Symbol name of the row.
    static QString image(Key key);
    static QColor color(Key key);

    // The stored dictionary with its integer and number values (numbers read as
    // their integer part); any other value is dropped, an absent key gives an
    // empty dictionary.
    static Overrides overrideValues(const UserDefaults& defaults);
    // Drops unknown keys and values equal to the key's default (compared before
    // clamping), clamps the rest to 0...20.
    static Overrides sanitizedOverrides(const Overrides& overrides);
    // The cleaned override of `key`, else its default. Nothing is cached.
    static int resolvedValue(Key key, const UserDefaults& defaults);
    // A stable sort, higher priority first; ties keep their order in `keys`.
    static QList<Key> orderedByPriority(QList<Key> keys, const std::function<int(Key)>& priority);
};

template <> struct RawValueCases<NotchContentPriority::Key> {
    using Key = NotchContentPriority::Key;
    static constexpr std::array cases {
        RawValueCase {Key::focus, u"focus"},
        RawValueCase {Key::hotspot, u"hotspot"},
        RawValueCase {Key::download, u"download"},
        RawValueCase {Key::trayActive, u"trayActive"},
        RawValueCase {Key::airDropTransferActive, u"airDropTransferActive"},
        RawValueCase {Key::nowPlaying, u"nowPlaying"},
        RawValueCase {Key::timer, u"timer"},
        RawValueCase {Key::calendar, u"calendar"},
        RawValueCase {Key::fileConverterActive, u"fileConverterActive"},
        RawValueCase {Key::screenRecording, u"screenRecording"},
        RawValueCase {Key::codingAgent, u"codingAgent"},
        RawValueCase {Key::meeting, u"meeting"},
    };
};

} // namespace larkspire
