#include "Core/Notch/NotchLiveActivityStack.h"
#include "TestNotchContent.h"

#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::testing::makeContent;

namespace {

QStringList idsOf(const NotchLiveActivityStack& stack)
{
    QStringList ids;
    for (const auto& item : stack.items()) {
        ids << item->id();
    }
    return ids;
}

} // namespace

TEST(NotchLiveActivityStack, HigherPriorityFirstThenAscendingID)
{
    NotchLiveActivityStack stack;
    stack.update(makeContent({.id = QStringLiteral("lockScreen"), .priority = 7}));
    stack.update(makeContent({.id = QStringLiteral("nowPlaying"), .priority = 6}));
    stack.update(makeContent({.id = QStringLiteral("codingAgents.session"), .priority = 7}));
    stack.update(makeContent({.id = QStringLiteral("onboarding"), .priority = 10004}));
    EXPECT_EQ(idsOf(stack),
        (QStringList {QStringLiteral("onboarding"), QStringLiteral("codingAgents.session"),
            QStringLiteral("lockScreen"), QStringLiteral("nowPlaying")}));
}

TEST(NotchLiveActivityStack, SameStackIDReplacesInPlace)
{
    NotchLiveActivityStack stack;
    stack.update(makeContent({.id = QStringLiteral("onboarding.first"), .stackID = QStringLiteral("onboarding")}));
    stack.update(makeContent({.id = QStringLiteral("onboarding.second"), .stackID = QStringLiteral("onboarding")}));
    EXPECT_EQ(idsOf(stack), QStringList {QStringLiteral("onboarding.second")});
    stack.removeAll(QStringLiteral("onboarding.first"));
    EXPECT_EQ(idsOf(stack), QStringList {QStringLiteral("onboarding.second")});
}

TEST(NotchLiveActivityStack, EqualIDsKeepTheirOrder)
{
    NotchLiveActivityStack stack;
    stack.update(makeContent({.id = QStringLiteral("same"), .stackID = QStringLiteral("a"), .revision = 1}));
    stack.update(makeContent({.id = QStringLiteral("same"), .stackID = QStringLiteral("b"), .revision = 2}));
    stack.sort();
    ASSERT_EQ(stack.items().size(), 2u);
    EXPECT_EQ(stack.items()[0]->stackID(), QStringLiteral("a"));
    stack.removeAll(QStringLiteral("same"));
    EXPECT_TRUE(stack.items().empty());
}
