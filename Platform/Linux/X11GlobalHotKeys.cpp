#include "Platform/Linux/X11GlobalHotKeys.h"

#include <QHash>

namespace larkspire {
namespace {

constexpr uint16_t modifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// Key position codes to evdev codes (linux/input-event-codes.h).
const QHash<quint32, uint16_t>& evdevCodes()
{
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

} // namespace

X11GlobalHotKeys::X11GlobalHotKeys(QObject* parent) : QObject(parent)
{
    connect(&grabs_, &X11KeyGrabConnection::keyPressed, this, &X11GlobalHotKeys::handlePress);
    // Key positions do not move with the layout; a broken connection took every grab.
    connect(&grabs_, &X11KeyGrabConnection::broken, this, [this] { registrations_.clear(); });
}

X11GlobalHotKeys::~X11GlobalHotKeys() = default;

std::optional<xcb_keycode_t> X11GlobalHotKeys::keycode(quint32 keyCode)
{
    const auto found = evdevCodes().constFind(keyCode);
    if (found == evdevCodes().constEnd()) {
        return std::nullopt;
    }
    return static_cast<xcb_keycode_t>(*found + 8);
}

uint16_t X11GlobalHotKeys::modifierMask(quint32 modifiers)
{
    uint16_t mask = 0;
    if ((modifiers & HotKey::shiftKey) != 0) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if ((modifiers & HotKey::controlKey) != 0) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if ((modifiers & HotKey::optionKey) != 0) {
        mask |= XCB_MOD_MASK_1;
    }
    if ((modifiers & HotKey::commandKey) != 0) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

bool X11GlobalHotKeys::registerHotKey(const HotKey& hotKey, std::function<void()> action)
{
    const std::optional<xcb_keycode_t> code = keycode(hotKey.keyCode);
    if (!code || !grabs_.open()) {
        return false;
    }
    const uint16_t mask = modifierMask(hotKey.modifiers);
    if (!grabs_.grab(*code, {mask})) {
        return false;
    }
    grabs_.flush();
    registrations_.push_back({*code, mask, std::move(action)});
    return true;
}

void X11GlobalHotKeys::unregisterAll()
{
    for (const Registration& registration : registrations_) {
        grabs_.ungrab(registration.keycode, {registration.mask});
    }
    grabs_.flush();
    registrations_.clear();
}

void X11GlobalHotKeys::handlePress(xcb_keycode_t keycode, uint16_t state)
{
    for (const Registration& registration : registrations_) {
        if (registration.keycode == keycode && registration.mask == (state & modifierBits)) {
            // The action may replace the registrations.
            const std::function<void()> action = registration.action;
            action();
            return;
        }
    }
}

} // namespace larkspire
