/*
 * Turns the kind of trigger into a yes or no; the field's rectangle matters only for a mouse
 * press.
 */
#include "App/TextFieldFocusRule.h"

namespace larkspire {

bool TextFieldFocusRule::isUserFocus(const Trigger& trigger, const QRectF& field)
{
    switch (trigger.kind) {
    case Trigger::Kind::KeyPress:
        return true;
    case Trigger::Kind::MousePress: {
        // A field from x 100 to 200 accepts presses from 96 to 204.
        const QRectF reachable = field.adjusted(-reach, -reach, reach, reach);
        // Closed on every edge: a press exactly `reach` away still counts.
        return trigger.position.x() >= reachable.left() && trigger.position.x() <= reachable.right()
            && trigger.position.y() >= reachable.top() && trigger.position.y() <= reachable.bottom();
    }
    case Trigger::Kind::None:
    case Trigger::Kind::Other:
        return false;
    }
    return false;
}

} // namespace larkspire
