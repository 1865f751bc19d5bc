/*
 * Checks a value that hands itself to each new subscriber and then passes on its writes, with
 * options to leave out the start value or repeated ones. Subscriptions end with their token or
 * their owner, and handlers may add or cancel subscriptions during a delivery.
 */
#include "Foundation/Published.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using larkspire::Published;
using larkspire::SubscribeOptions;
using larkspire::Subscription;

struct PublishedCase {
    const char* name;
    SubscribeOptions options;
    std::vector<int> expected;
};

class PublishedDelivery : public ::testing::TestWithParam<PublishedCase> { };

TEST_P(PublishedDelivery, DeliversCurrentValueThenEveryWrite)
{
    Published<int> value(1);
    std::vector<int> seen;
    Subscription token = value.subscribe(nullptr, [&](const int& v) { seen.push_back(v); }, GetParam().options);
    for (int written : {1, 2, 2, 3}) {
        value.set(written);
    }
    EXPECT_EQ(seen, GetParam().expected) << GetParam().name;
}

// The value starts at 1 and is then written 1, 2, 2, 3. With both options the expected list is 2,
// 3: the start value is not delivered, yet it still counts as the previous value, so the written 1
// is a repeat of it.
INSTANTIATE_TEST_SUITE_P(Cases, PublishedDelivery,
    ::testing::Values(PublishedCase {"plain", {}, {1, 1, 2, 2, 3}},
        PublishedCase {"dropFirst", {.dropFirst = true}, {1, 2, 2, 3}},
        PublishedCase {"dropDuplicates", {.dropDuplicates = true}, {1, 2, 3}},
        PublishedCase {"both", {.dropFirst = true, .dropDuplicates = true}, {2, 3}}));

TEST(Published, EndsWithTokenOrOwner)
{
    Published<int> value(0);
    int byToken = 0;
    int byOwner = 0;
    auto owner = std::make_unique<QObject>();
    Subscription token = value.subscribe(nullptr, [&](const int&) { ++byToken; });
    Subscription ownerToken = value.subscribe(owner.get(), [&](const int&) { ++byOwner; });
    value.set(1);
    token.cancel();
    owner.reset();
    value.set(2);
    EXPECT_EQ(byToken, 2);
    EXPECT_EQ(byOwner, 2);
    EXPECT_EQ(value.subscriberCount(), 0);
}

TEST(Published, HandlersMaySubscribeAndCancelWhileDelivering)
{
    Published<int> value(0);
    Subscription inner;
    int innerSeen = 0;
    Subscription outer = value.subscribe(nullptr, [&](const int& v) {
        if (v == 1) {
            // The new subscriber gets the current value, 1, as its start value; the delivery of 1
            // already under way must not bring it a second time.
            inner = value.subscribe(nullptr, [&](const int&) { ++innerSeen; });
        }
        if (v == 2) {
            // This cancel happens in the middle of delivering 2 and has to hold for that same
            // delivery, not just for the next write.
            inner.cancel();
        }
    });
    value.set(1);
    value.set(2);
    value.set(3);
    EXPECT_EQ(innerSeen, 1); // only its start value: cancelled before 2 reached it
}

TEST(Published, NotifiesTheOwnerAndSkipsEqualValuesOnRequest)
{
    int notified = 0;
    Published<QString> text(QString(), [&] { ++notified; });
    EXPECT_TRUE(text.setIfChanged(QStringLiteral("a")));
    EXPECT_FALSE(text.setIfChanged(QStringLiteral("a")));
    text.set(QStringLiteral("a"));
    // The first setIfChanged and the plain set notify, the latter although the text is equal; the
    // refused setIfChanged does not.
    EXPECT_EQ(notified, 2);
}
