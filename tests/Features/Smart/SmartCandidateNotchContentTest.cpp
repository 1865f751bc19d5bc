/*
 * Checks what a candidate event turns into on the notch: its short label and preview text, then
 * the priority, stroke, sizes, symbols and expanded view inputs of the content built from it. The
 * tests build an event with one helper and wrap it with the other, which leaves the callbacks
 * empty, so nothing here is drawn or tapped. Expected values are written out as literals, so a
 * change to a limit or a margin has to be made here too. The label measuring test reads a counter
 * shared by the whole process and therefore compares differences.
 */
#include "Features/Smart/SmartCandidateNotchContent.h"
#include "Features/Smart/SmartCandidatePreview.h"
#include "Foundation/PerceivedCharacters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The kind starts as a suggestion, which already weighs 11 in priority; a test of plain
// observations has to change it. A detail left out stays absent, which is not the same as an empty
// one.
CandidateEvent event(ModuleID module, QString title, std::optional<QString> detail = {})
{
    CandidateEvent made;
    made.id = QUuid::createUuid();
    made.module = std::move(module);
    made.kind = EventKind::suggestion;
    made.title = std::move(title);
    made.detail = std::move(detail);
    return made;
}

SmartCandidateNotchContent content(
    const CandidateEvent& candidate, QList<CandidateAction> actions = {}, bool home = false)
{
    return SmartCandidateNotchContent(candidate, std::move(actions), {}, home);
}

struct LabelCase {
    const char* module;
    const char* title;
    std::optional<const char*> detail;
    const char* label;
};

TEST(SmartCandidatePreviewTest, CollapsedLabels)
{
    // Titles of up to 20 characters can stay whole: "Twenty characters ok" has exactly 20, while
    // the battery title with 21 and the weather title with 22 shrink to one word. A file's ending
    // becomes the label when it is short and plain, as in report.pdf; "bzip2", "a-b" and a name
    // without an ending give "File copied".
    const LabelCase cases[] = {
        {"secretGuard", "Possible secret copied", "sk-live", "Secret"},
        {"clipboard", "Open the LINK now", std::nullopt, "Link copied"},
        {"clipboard", "Text copied", std::nullopt, "Text copied"},
        {"clipboard", "Something else", std::nullopt, "Text copied"},
        {"clipboard", "Invoice copied", std::nullopt, "Invoice copied"},
        {"clipboard", "curl -s example", std::nullopt, "Link copied"},
        {"storage", "Report", "~/Documents/report.pdf", "PDF copied"},
        {"clipboard", "File path copied", "/tmp/archive.tar.bzip2", "File copied"},
        {"clipboard", "File path copied", "/tmp/name.a-b", "File copied"},
        {"clipboard", "File path copied", "/tmp/Makefile", "File copied"},
        {"clipboard", "File path copied", "file:///tmp/photo.png", "PNG copied"},
        {"timer", "Twenty characters ok", std::nullopt, "Twenty characters ok"},
        {"battery", "Your battery is at 5%", std::nullopt, "Battery"},
        {"weather", "Thunderstorms expected", std::nullopt, "Thunderstorms"},
    };
    for (const LabelCase& item : cases) {
        // An absent detail must stay absent, so the pointer is converted only when there is one.
        const CandidateEvent candidate = event(ModuleID(QString::fromLatin1(item.module)),
            QString::fromUtf8(item.title), item.detail ? std::optional(QString::fromUtf8(*item.detail)) : std::nullopt);
        EXPECT_EQ(SmartCandidatePreview::collapsedLabel(candidate), QString::fromUtf8(item.label)) << item.title;
    }
}

TEST(SmartCandidatePreviewTest, PreviewTexts)
{
    const QString fallback = QStringLiteral("Link");
    // A web address is cut down to its host, without scheme, path or query.
    EXPECT_EQ(SmartCandidatePreview::preview(QStringLiteral("https://www.example.org/path?q=1"), fallback),
        QStringLiteral("www.example.org"));
    EXPECT_EQ(SmartCandidatePreview::preview(QStringLiteral("someone@example.org"), fallback),
        QStringLiteral("someone@example.org"));
    // The text has 30 characters: the first 20 are kept and an ellipsis follows.
    EXPECT_EQ(SmartCandidatePreview::preview(QStringLiteral("This sentence has thirty chars"), fallback),
        QStringLiteral("This sentence has th\u2026"));
    // With 22 characters the text is over 20 and still stays whole, so the cut does not start
    // right at the length it cuts to.
    EXPECT_EQ(SmartCandidatePreview::preview(QStringLiteral("Twenty-two characters."), fallback),
        QStringLiteral("Twenty-two characters."));
    EXPECT_EQ(SmartCandidatePreview::preview(QStringLiteral("two\nlines"), fallback), QStringLiteral("two lines"));
    EXPECT_EQ(SmartCandidatePreview::preview(QString(), fallback), fallback);
    EXPECT_EQ(SmartCandidatePreview::preview(QStringLiteral("~/notes.txt"), fallback), QStringLiteral("notes.txt"));
    // An empty detail offers no text, so the preview comes from the title, reduced to its telling
    // word.
    EXPECT_EQ(
        SmartCandidatePreview::make(event(ModuleID::clipboard, QStringLiteral("Valid JSON copied"), QString())).text,
        QStringLiteral("JSON"));
    EXPECT_EQ(SmartCandidatePreview::expandedPath(QStringLiteral("~/a")), QDir::homePath() + QStringLiteral("/a"));
    // User-perceived characters: a flag is one.
    EXPECT_EQ(PerceivedCharacters::count(QStringLiteral("\U0001F1E9\U0001F1EAab")), 3);
}

TEST(SmartCandidateNotchContentTest, PriorityStrokeAndExpansion)
{
    // An observation without detail or actions is the lowest case: priority 1 and nothing to
    // expand.
    CandidateEvent observation = event(ModuleID::clipboard, QStringLiteral("Text copied"));
    observation.kind = EventKind::observation;
    EXPECT_EQ(content(observation).priority(), 1);
    EXPECT_FALSE(content(observation).isExpandable());
    EXPECT_FALSE(content(observation).expandsOnTap());
    // One action is enough to lift the observation from 1 to 11, the weight of a suggestion.
    EXPECT_EQ(content(observation, {{QStringLiteral("a"), QStringLiteral("A")}}).priority(), 11);
    // The detail now holds an empty string instead of being absent, and its presence alone makes
    // the content expandable.
    observation.detail = QString();
    EXPECT_TRUE(content(observation).isExpandable());
    observation.kind = EventKind::suggestion;
    EXPECT_EQ(content(observation).priority(), 11);
    EXPECT_EQ(content(observation).strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2F));

    // The critical class outweighs the kind: priority goes from 11 to 10000 and the stroke's
    // opacity from 0.2 to 0.3.
    observation.overrideClass = OverrideClass::critical;
    EXPECT_EQ(content(observation).priority(), 10000);
    // QColor keeps its channels as 16-bit integers, so the opacity read back is only close to 0.3.
    EXPECT_NEAR(content(observation).strokeColor().alphaF(), 0.3, 0.01);
    EXPECT_EQ(content(observation).strokeColor().red(), 255);
    EXPECT_EQ(content(observation).id(), QStringLiteral("smart.candidate"));
    EXPECT_EQ(content(observation).stackID(), QStringLiteral("smart.candidate"));
}

// Whether resting the pointer on a suggestion may bring the home pages over it.
struct HoverCase {
    const char* name;
    std::optional<const char*> detail;
    OverrideClass overrideClass;
    bool hasActions;
    bool opensHomePages;
};

TEST(SmartCandidateNotchContentTest, OnlyASuggestionWithoutActionsThatIsNotCriticalOpensTheHomePagesOnHover)
{
    // Both critical rows stay closed with or without a detail, and the row with an action stays
    // closed even at the lowest class, so each condition is enough by itself.
    const HoverCase cases[] = {
        {"a plain notice", std::nullopt, OverrideClass::medium, false, true},
        {"a notice with a detail", "more", OverrideClass::high, false, true},
        {"a critical notice", std::nullopt, OverrideClass::critical, false, false},
        {"a critical notice with a detail", "more", OverrideClass::critical, false, false},
        {"a suggestion with an action", std::nullopt, OverrideClass::low, true, false},
    };
    for (const HoverCase& test : cases) {
        CandidateEvent candidate = event(ModuleID::timer, QStringLiteral("Timer finished"),
            test.detail ? std::optional(QString::fromUtf8(*test.detail)) : std::nullopt);
        candidate.overrideClass = test.overrideClass;
        QList<CandidateAction> actions;
        if (test.hasActions) {
            actions.append({QStringLiteral("restart_local_timer"), QStringLiteral("Restart")});
        }
        EXPECT_EQ(content(candidate, actions).opensHomePagesOnHover(), test.opensHomePages) << test.name;
    }
}

TEST(SmartCandidateNotchContentTest, Sizes)
{
    const CandidateEvent empty = event(ModuleID::timer, QString());
    // For a notch of 190 by 32 an empty label still takes 94 more in width, 284 in all; the
    // dynamic island takes 32 more, 222 in all.
    EXPECT_EQ(content(empty).size(190, 32), QSizeF(190 + 94, 32));
    EXPECT_EQ(content(empty).dynamicIslandSize(190, 32), QSizeF(190 + 32, 32));
    const CandidateEvent longLabel = event(ModuleID::timer, QStringLiteral("Fourteen chars"));
    // Fourteen characters widen the island by 88 instead of 32. The notch width is only compared
    // below.
    EXPECT_EQ(content(longLabel).dynamicIslandSize(190, 32), QSizeF(190 + 88, 32));
    EXPECT_GT(content(longLabel).size(190, 32).width(), 190 + 94);
    // The home button accounts for 32 of the width: 512 with it, 480 without. The height is 92 in
    // both.
    EXPECT_EQ(content(empty, {}, true).expandedSize(190, 32), QSizeF(190 + 322, 92));
    EXPECT_EQ(content(empty, {}, false).expandedSize(190, 32), QSizeF(190 + 290, 92));
    // The expanded radii do not take up the 99 passed in, whereas the collapsed ones use the given
    // 12 as their second value.
    EXPECT_EQ(content(empty).expandedCornerRadius(99), (NotchCornerRadii {20, 38}));
    EXPECT_EQ(content(empty).cornerRadius(12), (NotchCornerRadii {8, 12}));
}

TEST(SmartCandidateNotchContentTest, TheSameLabelIsMeasuredOnce)
{
    // The counter belongs to the class, and other tests may have raised it already, so only the
    // growth from here counts.
    const int before = SmartCandidateNotchContent::measuredLabelCount();
    SmartCandidateNotchContent::collapsedLabelWidth(QStringLiteral("Label one"));
    SmartCandidateNotchContent::collapsedLabelWidth(QStringLiteral("Label one"));
    EXPECT_EQ(SmartCandidateNotchContent::measuredLabelCount(), before + 1);
    SmartCandidateNotchContent::collapsedLabelWidth(QStringLiteral("Label two"));
    SmartCandidateNotchContent::collapsedLabelWidth(QStringLiteral("Label one"));
    // Only the latest label is remembered: "Label one" is measured once for its two calls in a
    // row, then "Label two", then "Label one" again, which makes three.
    EXPECT_EQ(SmartCandidateNotchContent::measuredLabelCount(), before + 3);
}

TEST(SmartCandidateNotchContentTest, SymbolsAndTheExpandedViewsInputs)
{
    EXPECT_EQ(SmartCandidateNotchContent::symbolName(QStringLiteral("clear_clipboard")), QStringLiteral("trash"));
    // Identifiers are matched with their case, so this spelling falls through to the general
    // arrow.
    EXPECT_EQ(
        SmartCandidateNotchContent::symbolName(QStringLiteral("Clear_Clipboard")), QStringLiteral("arrow.up.right"));
    EXPECT_EQ(
        SmartCandidateNotchContent::iconName(ModuleID::secretGuard), QStringLiteral("exclamationmark.shield.fill"));

    // For a secret the event's own detail must not reach the view; a fixed line takes its place.
    const CandidateEvent secret
        = event(ModuleID::secretGuard, QStringLiteral("Possible secret copied"), QStringLiteral("detail"));
    EXPECT_EQ(content(secret).makeExpandedView().properties.value(QStringLiteral("detailText")).toString(),
        QStringLiteral("Kept local \u00B7 Not sent"));
    const CandidateEvent plain = event(ModuleID::clipboard, QStringLiteral("Valid JSON copied"), QString());
    EXPECT_EQ(content(plain).makeExpandedView().properties.value(QStringLiteral("detailText")).toString(),
        QStringLiteral("JSON"));
    // A detail that has text is passed on as it is, with the spaces at both ends.
    const CandidateEvent spaced = event(ModuleID::clipboard, QStringLiteral("Text copied"), QStringLiteral(" a b "));
    EXPECT_EQ(content(spaced).makeExpandedView().properties.value(QStringLiteral("detailText")).toString(),
        QStringLiteral(" a b "));
}

} // namespace
} // namespace larkspire
