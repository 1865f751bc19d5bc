#pragma once

// The priorities of the kinds of live activity that compete for the notch
// (the twelve of the shared table, then those the features declare): the
// built-in ones and the user's overrides, stored in the user
// defaults under "settings.notch.priorityOverrides" as a dictionary from the
// key's raw value to an integer in 0...20 (an entry only where it differs from
// the default). Higher wins.
//
// Content types read their effective priority each time it is asked for; it
// follows every write of the overrides at once:
//
//   int priority() const override {
//       return NotchContentPriority::resolvedValue(NotchContentPriority::Key::timer, defaults_);
//   }
//
// The one writer of the overrides (the application settings store) cleans what
// it writes with sanitizedOverrides() and then posts
// prioritiesDidChangeNotification() on the NotificationCenter.

#include "Core/FeatureServices/OpenIdentity.h"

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
    // A kind of live activity; its raw value is its identity.
    class Key : public OpenIdentity<Key> {
    public:
        using OpenIdentity::OpenIdentity;

        static const Key focus;
        static const Key hotspot;
        static const Key download;
        static const Key trayActive;
        static const Key airDropTransferActive;
        static const Key nowPlaying;
        static const Key timer;
        static const Key calendar;
        static const Key fileConverterActive;
        static const Key screenRecording;
        static const Key codingAgent;
        static const Key meeting;
    };

    // One row of the priority table, with the presentation of its settings row.
    struct Row {
        Key key;
        int defaultPriority = 0;
        // Localisation key of the row on the priorities settings page.
        QString titleKey;
        // Symbol name of the row.
        QString image;
        QColor color;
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

    // The whole table: the twelve shared rows in their order, then the rows
    // the features declared, in the order they were given.
    static const QList<Row>& rows();
    // The features' rows, set by the application before any content is shown,
    // replacing those set before; a row whose key the shared table holds is
    // left out, and its key returned.
    static QList<Key> setFeatureRows(const QList<Row>& featureRows);
    static QList<Key> keys();
    // The key of a raw value the table holds.
    static std::optional<Key> key(QStringView rawValue);

    // The key's identity: its raw value.
    static QString id(const Key& key);
    // The table's values of `key`; 0 and empty ones for a key the table does not hold.
    static int defaultPriority(const Key& key);
    static QString titleKey(const Key& key);
    static QString image(const Key& key);
    static QColor color(const Key& key);

    // The stored dictionary with its integer and number values (numbers read as
    // their integer part); any other value is dropped, an absent key gives an
    // empty dictionary.
    static Overrides overrideValues(const UserDefaults& defaults);
    // Drops unknown keys and values equal to the key's default (compared before
    // clamping), clamps the rest to 0...20.
    static Overrides sanitizedOverrides(const Overrides& overrides);
    // The cleaned override of `key`, else its default. It is kept until the
    // store's next write of any kind (see UserDefaults::revision()) or the next
    // change of the table, so it is never older than the stored overrides.
    static int resolvedValue(const Key& key, const UserDefaults& defaults);
    // A stable sort, higher priority first; ties keep their order in `keys`.
    static QList<Key> orderedByPriority(QList<Key> keys, const std::function<int(const Key&)>& priority);

private:
    // resolvedValue() read from the store itself.
    static int storedValue(const Key& key, const UserDefaults& defaults);
};

inline const NotchContentPriority::Key NotchContentPriority::Key::focus {QStringLiteral("focus")};
inline const NotchContentPriority::Key NotchContentPriority::Key::hotspot {QStringLiteral("hotspot")};
inline const NotchContentPriority::Key NotchContentPriority::Key::download {QStringLiteral("download")};
inline const NotchContentPriority::Key NotchContentPriority::Key::trayActive {QStringLiteral("trayActive")};
inline const NotchContentPriority::Key NotchContentPriority::Key::airDropTransferActive {
    QStringLiteral("airDropTransferActive")};
inline const NotchContentPriority::Key NotchContentPriority::Key::nowPlaying {QStringLiteral("nowPlaying")};
inline const NotchContentPriority::Key NotchContentPriority::Key::timer {QStringLiteral("timer")};
inline const NotchContentPriority::Key NotchContentPriority::Key::calendar {QStringLiteral("calendar")};
inline const NotchContentPriority::Key NotchContentPriority::Key::fileConverterActive {
    QStringLiteral("fileConverterActive")};
inline const NotchContentPriority::Key NotchContentPriority::Key::screenRecording {QStringLiteral("screenRecording")};
inline const NotchContentPriority::Key NotchContentPriority::Key::codingAgent {QStringLiteral("codingAgent")};
inline const NotchContentPriority::Key NotchContentPriority::Key::meeting {QStringLiteral("meeting")};

} // namespace larkspire
