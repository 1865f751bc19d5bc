#pragma once

// Whether a text field of an overlay may take the keyboard focus: only when a
// person asked for it, by a key press (such as Tab) or a mouse press on the
// field or within a few pixels of it. Focus that would move there by itself
// (the field shown, the window activated) is refused.

#include <QPointF>
#include <QRectF>

namespace larkspire {

struct TextFieldFocusRule {
    // The input event being delivered when the focus moves.
    struct Trigger {
        enum class Kind { None, KeyPress, MousePress, Other };
        Kind kind = Kind::None;
        // Window coordinates of a mouse press.
        QPointF position;
    };

    static constexpr double reach = 4;

    // `field` is the field's rectangle in window coordinates.
    static bool isUserFocus(const Trigger& trigger, const QRectF& field);
};

} // namespace larkspire
