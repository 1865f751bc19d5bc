/*
 * Posts notifications from the test body and checks what observers recorded through the locals
 * they capture. An observation is chosen by name and lasts until its token is cancelled or its
 * owner object is destroyed. No test runs an event loop before checking, so each delivery has to
 * be finished when post() returns.
 */
#include "Foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

using larkspire::Notification;
using larkspire::NotificationCenter;
using larkspire::Subscription;

TEST(NotificationCenter, DeliversByNameWithSenderAndInfo)
{
    NotificationCenter center;
    QObject sender;
    QString seenInfo;
    int otherName = 0;
    Subscription token = center.observe(QStringLiteral("SelectSettingsSection"), nullptr, [&](const Notification& n) {
        EXPECT_EQ(n.sender, &sender);
        seenInfo = n.userInfo.value(QStringLiteral("section")).toString();
    });
    Subscription other
        = center.observe(QStringLiteral("LarkspireOpenHome"), nullptr, [&](const Notification&) { ++otherName; });
    center.post(QStringLiteral("SelectSettingsSection"), &sender, {{QStringLiteral("section"), QStringLiteral("hud")}});
    EXPECT_EQ(seenInfo, QStringLiteral("hud"));
    EXPECT_EQ(otherName, 0);
}

TEST(NotificationCenter, ObservationEndsWithTokenOrOwner)
{
    NotificationCenter center;
    int byToken = 0;
    int byOwner = 0;
    auto owner = std::make_unique<QObject>();
    Subscription token = center.observe(QStringLiteral("n"), nullptr, [&](const Notification&) { ++byToken; });
    Subscription owned = center.observe(QStringLiteral("n"), owner.get(), [&](const Notification&) { ++byOwner; });
    center.post(QStringLiteral("n"));
    token.cancel();
    // The token of this observation is still held and was not cancelled: the owner's destruction
    // alone has to end it. The post below then reaches neither handler, and both counts stay at 1.
    owner.reset();
    center.post(QStringLiteral("n"));
    EXPECT_EQ(byToken, 1);
    EXPECT_EQ(byOwner, 1);
}

TEST(NotificationCenter, ObserverMayPostAgainWithoutLosingOthers)
{
    NotificationCenter center;
    int second = 0;
    Subscription first
        = center.observe(QStringLiteral("a"), nullptr, [&](const Notification&) { center.post(QStringLiteral("b")); });
    Subscription b = center.observe(QStringLiteral("b"), nullptr, [&](const Notification&) { ++second; });
    Subscription a2 = center.observe(QStringLiteral("a"), nullptr, [&](const Notification&) { ++second; });
    center.post(QStringLiteral("a"));
    // One count comes from b, posted inside the first observer of a, and one from a2, which must
    // still get its turn after that nested delivery.
    EXPECT_EQ(second, 2);
}
