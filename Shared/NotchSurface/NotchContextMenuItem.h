#pragma once

// One entry of the notch's context menu: a divider, or a command with its
// text (already in the in-app language), the name of its symbol
// ("doc.on.clipboard"), whether it can be chosen, and what choosing it does.

#include <QString>

#include <functional>

namespace larkspire {

struct NotchContextMenuItem {
    enum class Kind { divider, command };

    Kind kind = Kind::command;
    // The text key ("menuBar.settings"); empty for a divider.
    QString key;
    QString text;
    QString symbolName;
    bool isEnabled = true;
    std::function<void()> action;
};

} // namespace larkspire
