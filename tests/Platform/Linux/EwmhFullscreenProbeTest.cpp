/*
 * Checks the decision whether a window is fullscreen on a given screen, made from its X11 state
 * property and two rectangles. Every case is plain data passed to one static function, so no X
 * server is needed. The answer is yes only when the property is a well-formed atom list that
 * contains the fullscreen atom and the window lies on that screen.
 */
#include "Platform/Linux/EwmhFullscreenProbe.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// X servers hand out such atoms at run time, so the probe receives the number as an argument and
// any value not used for another state will do here.
constexpr xcb_atom_t fullscreen = 300;
const QRect screen(0, 0, 1920, 1080);
const QRect secondScreen(1920, 0, 1280, 1024);

X11WindowProperty states(xcb_atom_t type, int format, std::vector<uint32_t> items)
{
    X11WindowProperty property;
    property.type = type;
    property.format = format;
    property.items = std::move(items);
    return property;
}

struct ProbeCase {
    const char* name;
    std::optional<X11WindowProperty> state;
    QRect window;
    QRect screen;
    bool expected;
};

class EwmhFullscreenProbeTest : public ::testing::TestWithParam<ProbeCase> { };

TEST_P(EwmhFullscreenProbeTest, DecidesFromWellFormedStatesOnThatScreen)
{
    const ProbeCase& c = GetParam();
    EXPECT_EQ(EwmhFullscreenProbe::isFullscreenOn(c.state, fullscreen, c.window, c.screen), c.expected) << c.name;
}

// The second screen starts at x = 1920, just past the first one's last column, 1919, so a window
// filling it shares no pixel with the first. The wrong type and wrong format cases do carry the
// fullscreen atom, and must be refused before the items are trusted.
INSTANTIATE_TEST_SUITE_P(Cases, EwmhFullscreenProbeTest,
    ::testing::Values(ProbeCase {"fullscreen", states(XCB_ATOM_ATOM, 32, {12, fullscreen}), screen, screen, true},
        ProbeCase {"other states", states(XCB_ATOM_ATOM, 32, {12, 13}), screen, screen, false},
        ProbeCase {"no property", std::nullopt, screen, screen, false},
        ProbeCase {"wrong type", states(XCB_ATOM_CARDINAL, 32, {fullscreen}), screen, screen, false},
        ProbeCase {"wrong format", states(XCB_ATOM_ATOM, 16, {fullscreen}), screen, screen, false},
        ProbeCase {"empty list", states(XCB_ATOM_ATOM, 32, {}), screen, screen, false},
        ProbeCase {"on another screen", states(XCB_ATOM_ATOM, 32, {fullscreen}), secondScreen, screen, false},
        ProbeCase {"empty window", states(XCB_ATOM_ATOM, 32, {fullscreen}), QRect(), screen, false}));

} // namespace
} // namespace larkspire
