/*
 * Checks how the stack orders, replaces and removes live activities. Items are sorted by falling
 * priority and then by ascending id, and an update whose stackID is already present replaces that
 * item instead of adding another. Removal goes by id, not by stackID. A priority can change inside
 * an item without the stack being told, so update must give the same order as a full sort from the
 * priorities as they are now.
 */
#include "Core/Notch/NotchLiveActivityStack.h"
#include "TestNotchContent.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

using namespace larkspire;
using larkspire::testing::makeContent;

namespace {

// Lists the ids in stack order, so one comparison checks both the contents and their order.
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
    // The two items with priority 7 are ordered by id, so "codingAgents.session" comes before
    // "lockScreen" although it was added later.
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
    // The first form's id is no longer in the stack, so removing it does nothing. The second form
    // stays although both share a stackID.
    stack.removeAll(QStringLiteral("onboarding.first"));
    EXPECT_EQ(idsOf(stack), QStringList {QStringLiteral("onboarding.second")});
}

TEST(NotchLiveActivityStack, EqualIDsKeepTheirOrder)
{
    NotchLiveActivityStack stack;
    stack.update(makeContent({.id = QStringLiteral("same"), .stackID = QStringLiteral("a"), .revision = 1}));
    stack.update(makeContent({.id = QStringLiteral("same"), .stackID = QStringLiteral("b"), .revision = 2}));
    // Priority and id are equal here, so the sort has nothing to tell the two apart and must keep
    // them in the order they were added.
    stack.sort();
    ASSERT_EQ(stack.items().size(), 2u);
    EXPECT_EQ(stack.items()[0]->stackID(), QStringLiteral("a"));
    // One call removes both items, since they share the id and differ only in stackID.
    stack.removeAll(QStringLiteral("same"));
    EXPECT_TRUE(stack.items().empty());
}

namespace {

// An item sent again to a stack of "a" (5), "b" (5), "c" (1) and "d" (1).
struct ReplacementCase {
    const char* name;
    // The item sent again: its stackID and id, and its priority (-1: the one it had).
    QString stackID;
    // Can differ from the stackID, in which case the item is replaced and its place among equal
    // priorities changes as well.
    QString id;
    int priority;
    // The priority "d" reads from before the send (-1: unchanged).
    int priorityOfD;
    // The order expected right after the update and again after a full sort.
    QStringList expected;
};

class NotchLiveActivityStackReplacement : public ::testing::TestWithParam<ReplacementCase> { };

// A content item whose priority is read from a shared value at every call.
class SharedPriorityContent final : public NotchContentProtocol {
public:
    // The test keeps its own pointer to the number, so it can change the priority of an item that
    // is already in the stack.
    SharedPriorityContent(QString id, QString stackID, std::shared_ptr<int> priority)
        : id_(std::move(id)), stackID_(std::move(stackID)), priority_(std::move(priority))
    {
    }
    QString id() const override { return id_; }
    QString stackID() const override { return stackID_; }
    int priority() const override { return *priority_; }
    QSizeF size(double w, double h) const override { return {w, h}; }
    NotchViewDescription makeView() const override { return {}; }

private:
    QString id_;
    QString stackID_;
    std::shared_ptr<int> priority_;
};

} // namespace

TEST_P(NotchLiveActivityStackReplacement, TheItemSentAgainTakesThePlaceItsPriorityAndIDGive)
{
    const ReplacementCase& c = GetParam();
    std::map<QString, std::shared_ptr<int>> priorities;
    NotchLiveActivityStack stack;
    for (const auto& [id, priority] : {std::pair {u"a"_s, 5}, {u"b"_s, 5}, {u"c"_s, 1}, {u"d"_s, 1}}) {
        // Each item gets a number of its own, kept in the map so that it can be changed or reused
        // later.
        priorities[id] = std::make_shared<int>(priority);
        stack.update(std::make_shared<SharedPriorityContent>(id, id, priorities[id]));
    }
    ASSERT_EQ(idsOf(stack), (QStringList {u"a"_s, u"b"_s, u"c"_s, u"d"_s}));

    // Changes "d" behind the stack's back: the coming update sends a different item, or at least
    // does not announce this change.
    if (c.priorityOfD >= 0) {
        *priorities[u"d"_s] = c.priorityOfD;
    }
    // By default the item sent again shares the number it had. For the new "e" the lookup creates
    // an empty pointer, so that case has to give a priority of its own (3) before the item is
    // used.
    auto priority = priorities[c.stackID];
    if (c.priority >= 0) {
        priority = std::make_shared<int>(c.priority);
    }
    stack.update(std::make_shared<SharedPriorityContent>(c.id, c.stackID, priority));
    EXPECT_EQ(idsOf(stack), c.expected);
    // Sorting again must change nothing, which shows that the update had already found the right
    // order.
    stack.sort();
    EXPECT_EQ(idsOf(stack), c.expected);
}

// In "NewIDSortingLast" the item "a" (5) becomes "z", so it falls behind "b" (5) but stays ahead
// of "c" (1). In "AnotherItemsPriorityChanged" just "b" is sent, yet "d", now 7, moves to the
// front. In "AnotherItemRisingToATie" "d" reaches 5 and lands after "a" and "b" by id, leaving "c"
// last.
INSTANTIATE_TEST_SUITE_P(Cases, NotchLiveActivityStackReplacement,
    ::testing::Values(ReplacementCase {"Unchanged", u"b"_s, u"b"_s, -1, -1, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        ReplacementCase {"HigherPriority", u"c"_s, u"c"_s, 9, -1, {u"c"_s, u"a"_s, u"b"_s, u"d"_s}},
        ReplacementCase {"LowerPriority", u"a"_s, u"a"_s, 0, -1, {u"b"_s, u"c"_s, u"d"_s, u"a"_s}},
        ReplacementCase {"NewIDSortingFirst", u"b"_s, u"0"_s, -1, -1, {u"0"_s, u"a"_s, u"c"_s, u"d"_s}},
        ReplacementCase {"NewIDSortingLast", u"a"_s, u"z"_s, -1, -1, {u"b"_s, u"z"_s, u"c"_s, u"d"_s}},
        ReplacementCase {"AnotherItemsPriorityChanged", u"b"_s, u"b"_s, -1, 7, {u"d"_s, u"a"_s, u"b"_s, u"c"_s}},
        ReplacementCase {"AnotherItemRisingToATie", u"c"_s, u"c"_s, -1, 5, {u"a"_s, u"b"_s, u"d"_s, u"c"_s}},
        ReplacementCase {"NewItem", u"e"_s, u"e"_s, 3, -1, {u"a"_s, u"b"_s, u"e"_s, u"c"_s, u"d"_s}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(NotchLiveActivityStack, APriorityChangedBetweenSortsPlacesItsItemAtTheNext)
{
    // Shared with the item so that it can be changed after the insertion: 1 puts "b" behind "a"
    // (5), and 6 puts it in front at the next sort.
    auto bPriority = std::make_shared<int>(1);
    NotchLiveActivityStack stack;
    stack.update(std::make_shared<SharedPriorityContent>(u"a"_s, u"a"_s, std::make_shared<int>(5)));
    stack.update(std::make_shared<SharedPriorityContent>(u"b"_s, u"b"_s, bPriority));
    *bPriority = 6;
    stack.sort();
    EXPECT_EQ(idsOf(stack), (QStringList {u"b"_s, u"a"_s}));
    stack.removeAll(u"a"_s);
    *bPriority = 0;
    // Sorting a single remaining item whose priority has just dropped must simply keep it.
    stack.sort();
    EXPECT_EQ(idsOf(stack), QStringList {u"b"_s});
}
