/*
 * Checks NotchScreenSelection::preferredDisplayID as a table of cases: preferences, connected
 * displays, and the primary and pointer display IDs go in, and a display ID or nothing comes out.
 * One test body serves the whole table, so a new rule needs only a new row.
 */
#include "Core/Notch/NotchScreenSelection.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The cases name their expected results by these IDs, 1 to 3, and the last value marks the
// built-in display.
const NotchScreenSelectionCandidate builtIn {1, QStringLiteral("AAAA-1111"), true};
const NotchScreenSelectionCandidate deskLeft {2, QStringLiteral("BBBB-2222"), false};
const NotchScreenSelectionCandidate deskRight {3, QStringLiteral("CCCC-3333"), false};

struct SelectionCase {
    // Becomes the suffix of the test name, so it has to be unique and hold only letters, digits
    // and underscores.
    const char* name;
    NotchScreenSelectionPreferences preferences;
    QList<NotchScreenSelectionCandidate> candidates;
    std::optional<quint32> primary;
    std::optional<quint32> pointer;
    // Empty means that no display is chosen.
    std::optional<quint32> expected;
};

class NotchScreenSelectionCases : public ::testing::TestWithParam<SelectionCase> { };

// Shortens the rows: unless a case says otherwise, no UUID is preferred and switching
// automatically is on.
NotchScreenSelectionPreferences at(
    NotchDisplayLocation location, std::optional<QString> uuid = std::nullopt, bool autoSwitch = true)
{
    return {location, std::move(uuid), autoSwitch};
}

} // namespace

TEST_P(NotchScreenSelectionCases, ChoosesTheExpectedDisplay)
{
    const SelectionCase& c = GetParam();
    EXPECT_EQ(NotchScreenSelection::preferredDisplayID(c.preferences, c.candidates, c.primary, c.pointer), c.expected);
}

// No candidates gives no display, even with a primary ID at hand. An ID that matches no candidate
// is passed over: primary 9 falls back to the first in the list, deskRight, hence 3, and pointer 7
// falls back to the primary, 2. The built-in choice has no such fallback. A specific UUID matches
// whatever its letter case; when it is absent or unset, automatic switching decides between the
// primary and nothing.
INSTANTIATE_TEST_SUITE_P(Cases, NotchScreenSelectionCases,
    ::testing::Values(SelectionCase {"MainNoCandidates", at(NotchDisplayLocation::main), {}, 1u, 1u, std::nullopt},
        SelectionCase {"BuiltInNoCandidates", at(NotchDisplayLocation::builtIn), {}, 1u, 1u, std::nullopt},
        SelectionCase {"PointerNoCandidates", at(NotchDisplayLocation::pointer), {}, 1u, 1u, std::nullopt},
        SelectionCase {"SpecificNoCandidates", at(NotchDisplayLocation::specific, QStringLiteral("AAAA-1111")), {}, 1u,
            1u, std::nullopt},
        SelectionCase {"MainPrimary", at(NotchDisplayLocation::main), {builtIn, deskLeft}, 2u, std::nullopt, 2u},
        SelectionCase {
            "MainUnknownPrimaryFirst", at(NotchDisplayLocation::main), {deskRight, deskLeft}, 9u, std::nullopt, 3u},
        SelectionCase {
            "MainNoPrimaryFirst", at(NotchDisplayLocation::main), {deskLeft, builtIn}, std::nullopt, std::nullopt, 2u},
        SelectionCase {"BuiltIn", at(NotchDisplayLocation::builtIn), {deskLeft, builtIn}, 2u, std::nullopt, 1u},
        SelectionCase {
            "BuiltInOnlyExternals", at(NotchDisplayLocation::builtIn), {deskLeft, deskRight}, 2u, 3u, std::nullopt},
        SelectionCase {"Pointer", at(NotchDisplayLocation::pointer), {builtIn, deskLeft, deskRight}, 1u, 3u, 3u},
        SelectionCase {"PointerElsewhere", at(NotchDisplayLocation::pointer), {builtIn, deskLeft}, 2u, 7u, 2u},
        SelectionCase {"SpecificLowerCase", at(NotchDisplayLocation::specific, QStringLiteral("cccc-3333")),
            {builtIn, deskLeft, deskRight}, 1u, std::nullopt, 3u},
        SelectionCase {"SpecificGoneAutoSwitch", at(NotchDisplayLocation::specific, QStringLiteral("DDDD-4444")),
            {builtIn, deskLeft}, 2u, std::nullopt, 2u},
        SelectionCase {"SpecificGoneNoAutoSwitch",
            at(NotchDisplayLocation::specific, QStringLiteral("DDDD-4444"), false), {builtIn, deskLeft}, 2u,
            std::nullopt, std::nullopt},
        SelectionCase {
            "SpecificNoUUIDAutoSwitch", at(NotchDisplayLocation::specific), {builtIn, deskLeft}, 2u, std::nullopt, 2u}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });
