/*
 * Checks what NotchModel derives from its plain fields: the presented content, its ID, the size
 * and the corner radii. Each test sets fields on a local model and reads the derived values
 * straight back, with no engine or clock involved. The expected sizes start from the default base
 * of 190 by 38, to which the test content adds its own extras, 40 in width unless a test says
 * otherwise.
 */
#include "Core/Notch/NotchModel.h"
#include "TestNotchContent.h"

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::testing::makeContent;
using larkspire::testing::TestPillContent;

TEST(NotchModel, EmptyModelHasTheBareNotchGeometry)
{
    const NotchModel model;
    EXPECT_FALSE(model.presentationID());
    EXPECT_EQ(model.size(), QSizeF(190, 38));
    EXPECT_DOUBLE_EQ(model.cornerRadius().top, 38.0 / 3 - 4);
    EXPECT_DOUBLE_EQ(model.cornerRadius().bottom, 38.0 / 3);
    EXPECT_FALSE(model.updateToken.isNull());
    EXPECT_NE(model.updateToken, NotchModel().updateToken);
}

TEST(NotchModel, ExpandedFlagCountsOnlyForExpandableContent)
{
    NotchModel model;
    // The flag goes in before any content and stays set through the swap below, so only the
    // content's isExpandable changes the answers.
    model.isLiveActivityExpanded = true;
    model.liveActivityContent = makeContent({.id = QStringLiteral("hud.system")});
    EXPECT_FALSE(model.isPresentingExpandedLiveActivity());
    EXPECT_EQ(model.presentationID(), QStringLiteral("hud.system"));
    EXPECT_EQ(model.size(), QSizeF(230, 38));
    EXPECT_DOUBLE_EQ(model.cornerRadius().top, 38.0 / 3 - 4);

    model.liveActivityContent = makeContent({.id = QStringLiteral("clock.timer"), .isExpandable = true});
    EXPECT_TRUE(model.isPresentingExpandedLiveActivity());
    EXPECT_EQ(model.presentationID(), QStringLiteral("clock.timer.expanded"));
    // The collapsed 230 keeps its width, and the height grows by the default extra: 38 + 100 =
    // 138.
    EXPECT_EQ(model.size(), QSizeF(230, 138));
    EXPECT_EQ(model.cornerRadius(), (NotchCornerRadii {24, 34}));
}

TEST(NotchModel, TemporaryNotificationIsThePresentedContent)
{
    NotchModel model;
    model.liveActivityContent = makeContent({.id = QStringLiteral("clock.timer"), .widthExtra = 10});
    model.temporaryNotificationContent = makeContent({.id = QStringLiteral("wifi.connected"), .widthExtra = 70});
    EXPECT_EQ(model.presentedContent()->id(), QStringLiteral("wifi.connected"));
    EXPECT_EQ(model.presentationID(), QStringLiteral("wifi.connected"));
    // 190 + 70 from the notice; the live activity behind it would have given 200.
    EXPECT_EQ(model.size(), QSizeF(260, 38));
}

TEST(NotchModel, PillFormUsesPillSizesOnlyOfContentThatHasThem)
{
    NotchModel model;
    model.isDynamicIsland = true;
    model.liveActivityContent = makeContent({.id = QStringLiteral("plain"), .widthExtra = 70});
    // This content offers no pill size, so its ordinary size applies even in pill form: 190 + 70.
    EXPECT_EQ(model.size(), QSizeF(260, 38));

    model.liveActivityContent = std::make_shared<TestPillContent>(
        larkspire::testing::TestContentOptions {.id = QStringLiteral("pill"), .isExpandable = true});
    // 190 + 30 from dynamicIslandSize; the ordinary size would be 230.
    EXPECT_EQ(model.size(), QSizeF(220, 38));
    model.isLiveActivityExpanded = true;
    EXPECT_EQ(model.size(), QSizeF(230, 138)); // the pill default: its own expanded size
}
