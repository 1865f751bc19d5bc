/*
 * Names the four corners and converts between a corner and its two halves, top and leading. of()
 * reverses isTop() and isLeading(): bottomLeading gives false and true, and of(false, true) gives
 * bottomLeading again.
 */
#pragma once

// The corner of the floating player's panel at which the player sits.

#include <QObject>

namespace larkspire {

class FloatingPlayerAlignmentType {
    Q_GADGET
public:
    enum class Value { topLeading, topTrailing, bottomLeading, bottomTrailing };
    Q_ENUM(Value)

    static bool isTop(Value value) { return value == Value::topLeading || value == Value::topTrailing; }
    static bool isLeading(Value value) { return value == Value::topLeading || value == Value::bottomLeading; }
    static Value of(bool top, bool leading)
    {
        if (top) {
            return leading ? Value::topLeading : Value::topTrailing;
        }
        return leading ? Value::bottomLeading : Value::bottomTrailing;
    }
};

using FloatingPlayerAlignment = FloatingPlayerAlignmentType::Value;

} // namespace larkspire
