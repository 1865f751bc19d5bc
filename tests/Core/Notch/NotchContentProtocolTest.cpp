/*
 * Pins down what a content type inherits when it gives only an id, a size and a view, and how
 * overriding one member changes others derived from it. Small types build on MinimalContent and
 * replace one or two members each, so a changed answer can be traced to that override. The tests
 * create such an object, ask it and compare; they share no state and need no engine.
 */
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Notch/DynamicIslandCustomizable.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Serves as a mark to compare: the default expanded view is recognised by carrying this same URL.
const QUrl compactComponent(QStringLiteral("qrc:/Test/Compact.qml"));

// Gives only what every content type must give.
class MinimalContent : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    QString id() const override { return QStringLiteral("test.minimal"); }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 70, baseHeight}; }
    NotchViewDescription makeView() const override { return {compactComponent, nullptr, {}}; }
};

// Leaves expandsOnTap() alone, which shows that its default follows isExpandable().
class ExpandableContent final : public MinimalContent {
public:
    bool isExpandable() const override { return true; }
};

// Leaves isExpandable() at false, so the two answers disagree and each rule that reads them can be
// told apart.
class ExpandsOnTapContent final : public MinimalContent {
public:
    bool expandsOnTap() const override { return true; }
};

// Expandable, but its tap does not expand it.
class ExpandsOnlyOnRequestContent final : public MinimalContent {
public:
    bool isExpandable() const override { return true; }
    bool expandsOnTap() const override { return false; }
};

// Replaces only the compact size and radii. Whatever the expanded and Dynamic Island members
// return must come from these two.
class OwnGeometryContent final : public MinimalContent {
public:
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 130, baseHeight + 60}; }
    NotchCornerRadii cornerRadius(double) const override { return {20, 38}; }
};

} // namespace

TEST(NotchContentProtocol, MinimalTypeTakesEveryDefault)
{
    const MinimalContent content;
    EXPECT_EQ(content.stackID(), content.id());
    EXPECT_EQ(content.priority(), 0);
    EXPECT_EQ(content.strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2f));
    EXPECT_FALSE(content.isExpandable());
    EXPECT_FALSE(content.expandsOnTap());
    EXPECT_TRUE(content.isRestorable());
    EXPECT_TRUE(content.usesContentResizeEffect());
    EXPECT_FALSE(content.staysOpenWhenPointerLeaves());
    EXPECT_TRUE(content.isSwipeDismissable());
    EXPECT_FALSE(content.windowLink());
    // The expanded size falls back to size(): 190 + 70 = 260 wide, with the height of 38
    // unchanged.
    EXPECT_EQ(content.expandedSize(190, 38), QSizeF(260, 38));
    // The first radius is the base less 4 and the second is the base itself: 12 gives 8 and 12,
    // and 10 gives 6 and 10 in the last test.
    EXPECT_EQ(content.cornerRadius(12), (NotchCornerRadii {8, 12}));
    EXPECT_EQ(content.expandedCornerRadius(12), (NotchCornerRadii {8, 12}));
    EXPECT_EQ(content.makeExpandedView().component, compactComponent);
}

TEST(NotchContentProtocol, MinimalTypeAsksForNoSpecialHandling)
{
    const MinimalContent content;
    EXPECT_FALSE(content.opensHomePagesWhenNotchOpens());
    EXPECT_FALSE(content.tapAction());
    EXPECT_TRUE(content.appliesPressScale());
    EXPECT_TRUE(content.allowsSwipeGesturesWhileExpanded());
    EXPECT_FALSE(content.isDismissableOnlyWhenExpanded());
    EXPECT_FALSE(content.handsBackToActivityBeneath());
    EXPECT_FALSE(content.awaitsCompletion());
    EXPECT_FALSE(content.expandsWhileLocked());
    EXPECT_FALSE(content.staysCollapsedWhileLocked());
    EXPECT_FALSE(content.closesWhenWindowLinkOpens());
}

TEST(NotchContentProtocol, HoverOpensTheHomePagesUnlessATapExpandsTheContent)
{
    // Hover is refused only when isExpandable() and expandsOnTap() are both true. The four types
    // cover the four combinations of the two.
    EXPECT_TRUE(MinimalContent().opensHomePagesOnHover());
    EXPECT_FALSE(ExpandableContent().opensHomePagesOnHover());
    EXPECT_TRUE(ExpandsOnlyOnRequestContent().opensHomePagesOnHover());
    // A tap that expands content which has no expanded form does not count.
    EXPECT_TRUE(ExpandsOnTapContent().opensHomePagesOnHover());
}

TEST(NotchContentProtocol, ExpandsOnTapFollowsTheTypesOwnExpandability)
{
    EXPECT_TRUE(ExpandableContent().expandsOnTap());
    const ExpandsOnTapContent tapOnly;
    // The override is returned as it stands, without being masked by isExpandable(). Callers that
    // need both must ask for both.
    EXPECT_TRUE(tapOnly.expandsOnTap());
    EXPECT_FALSE(tapOnly.isExpandable());
}

TEST(NotchContentProtocol, ExpandedMembersUseTheTypesOwnCompactGeometry)
{
    const OwnGeometryContent content;
    // All the sizes come from the type's own size(): 190 + 130 = 320 and 38 + 60 = 98.
    EXPECT_EQ(content.expandedSize(190, 38), QSizeF(320, 98));
    EXPECT_EQ(content.expandedCornerRadius(12), (NotchCornerRadii {20, 38}));
    EXPECT_EQ(content.dynamicIslandSize(190, 38), QSizeF(320, 98));
    EXPECT_EQ(content.expandedDynamicIslandSize(190, 38), QSizeF(320, 98));
}

TEST(NotchContentProtocol, DefaultRadiiFollowTheBaseValues)
{
    const MinimalContent content;
    EXPECT_EQ(content.cornerRadius(10), (NotchCornerRadii {6, 10}));
    // The compact radius is half the height of 38 and the expanded one a fifth of it, 7.6.
    EXPECT_DOUBLE_EQ(content.dynamicIslandCornerRadius(38), 19);
    EXPECT_DOUBLE_EQ(content.expandedDynamicIslandCornerRadius(38), 7.6);
}
