#pragma once

// D-Bus naming rules for what we build from outside
// input: libdbus aborts the process when asked to address a malformed name.

#include <QString>

namespace larkspire {

class DBusNames {
public:
    // A well-known bus name: two or more non-empty elements separated by '.',
    // each of A-Z a-z 0-9 '_' '-' and not starting with a digit; at most 255 characters.
    static bool isValidWellKnownName(const QString& name);
};

} // namespace larkspire
