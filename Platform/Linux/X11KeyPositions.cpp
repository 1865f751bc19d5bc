/*
 * Translates key positions to X keycodes and back, using a single written table of evdev codes.
 * The reverse table is built from that one, so the two directions cannot disagree. Both are filled
 * on first use and then kept for the life of the process. A code without an entry gives nullopt in
 * either direction.
 */
#include "Platform/Linux/X11KeyPositions.h"

#include <QHash>

namespace larkspire::X11KeyPositions {
namespace {

constexpr uint16_t evdevOffset = 8;

// Key position codes to evdev codes (linux/input-event-codes.h).
const QHash<quint32, uint16_t>& evdevCodes()
{
    // Each evdev code may appear only once here. Were two positions to share one, the reverse
    // table would keep whichever was inserted last, and that depends on the hash order.
    static const QHash<quint32, uint16_t> codes {
        {0, 30},
        {1, 31},
        {2, 32},
        {3, 33},
        {4, 35},
        {5, 34},
        {6, 44},
        {7, 45},
        {8, 46},
        {9, 47},
        {11, 48},
        {12, 16},
        {13, 17},
        {14, 18},
        {15, 19},
        {16, 21},
        {17, 20},
        {18, 2},
        {19, 3},
        {20, 4},
        {21, 5},
        {22, 7},
        {23, 6},
        {24, 13},
        {25, 10},
        {26, 8},
        {27, 12},
        {28, 9},
        {29, 11},
        {30, 27},
        {31, 24},
        {32, 22},
        {33, 26},
        {34, 23},
        {35, 25},
        {36, 28},
        {37, 38},
        {38, 36},
        {39, 40},
        {40, 37},
        {41, 39},
        {42, 43},
        {43, 51},
        {44, 53},
        {45, 49},
        {46, 50},
        {47, 52},
        {48, 15},
        {49, 57},
        {50, 41},
        {51, 14},
        {53, 1},
        {76, 96},
        {115, 102},
        {116, 104},
        {117, 111},
        {119, 107},
        {121, 109},
        {123, 105},
        {124, 106},
        {125, 108},
        {126, 103},
        // The modifier keys: Command, right Command, Shift, right Shift,
        // Option, right Option, Control, right Control, Caps Lock.
        {55, 125},
        {54, 126},
        {56, 42},
        {60, 54},
        {58, 56},
        {61, 100},
        {59, 29},
        {62, 97},
        {57, 58},
        // F1 to F20.
        {122, 59},
        {120, 60},
        {99, 61},
        {118, 62},
        {96, 63},
        {97, 64},
        {98, 65},
        {100, 66},
        {101, 67},
        {109, 68},
        {103, 87},
        {111, 88},
        {105, 183},
        {107, 184},
        {113, 185},
        {106, 186},
        {64, 187},
        {79, 188},
        {80, 189},
        {90, 190},
    };
    return codes;
}

const QHash<uint16_t, quint32>& positions()
{
    static const QHash<uint16_t, quint32> byEvdevCode = [] {
        QHash<uint16_t, quint32> table;
        for (auto entry = evdevCodes().constBegin(); entry != evdevCodes().constEnd(); ++entry) {
            table.insert(entry.value(), entry.key());
        }
        return table;
    }();
    return byEvdevCode;
}

} // namespace

std::optional<xcb_keycode_t> keycode(quint32 keyCode)
{
    const auto found = evdevCodes().constFind(keyCode);
    if (found == evdevCodes().constEnd()) {
        return std::nullopt;
    }
    // Position 0 has evdev code 30 and so keycode 38. The largest evdev code in the table, 190,
    // gives 198, which still fits the 8 bits of a keycode.
    return static_cast<xcb_keycode_t>(*found + evdevOffset);
}

std::optional<quint32> keyCode(xcb_keycode_t keycode)
{
    // Keeps the subtraction below from going negative: keycode 5 would give -3, which the cast
    // turns into 65533.
    if (keycode < evdevOffset) {
        return std::nullopt;
    }
    const auto found = positions().constFind(static_cast<uint16_t>(keycode - evdevOffset));
    if (found == positions().constEnd()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace larkspire::X11KeyPositions
