#pragma once

// An application that records from a microphone, as the call activity names
// it: a call application, a web browser (a call in a web page) or another one.

#include <QString>

namespace larkspire {

struct MeetingApp {
    // Ranked by value: a call application before a browser before the others.
    enum class Kind { other = 0, browser = 1, call = 2 };

    // The catalogue's identifier; a browser's own for its helper processes.
    QString bundleIdentifier;
    QString name;
    Kind kind = Kind::other;

    bool operator==(const MeetingApp&) const = default;
};

} // namespace larkspire
