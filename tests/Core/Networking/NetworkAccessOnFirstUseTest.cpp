/*
 * Checks that NetworkAccessOnFirstUse makes its QNetworkAccessManager at the first get(), runs the
 * optional setup on it once and returns the same object after that.
 */
#include "Core/Networking/NetworkAccessOnFirstUse.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(NetworkAccessOnFirstUseTest, TheManagerIsMadeAndSetUpOnceByTheFirstRequest)
{
    int setups = 0;
    NetworkAccessOnFirstUse network([&setups](QNetworkAccessManager& made) {
        ++setups;
        // Qt has this off by default, so finding it on later proves that the setup ran.
        made.setAutoDeleteReplies(true);
    });
    EXPECT_FALSE(network.isMade());
    EXPECT_EQ(setups, 0);

    QNetworkAccessManager& first = network.get();
    EXPECT_TRUE(network.isMade());
    EXPECT_TRUE(first.autoDeleteReplies());
    EXPECT_EQ(&network.get(), &first);
    EXPECT_EQ(setups, 1);
}

TEST(NetworkAccessOnFirstUseTest, WithoutSetupTheManagerKeepsQtsDefaults)
{
    NetworkAccessOnFirstUse network;
    EXPECT_FALSE(network.get().autoDeleteReplies());
}

} // namespace
} // namespace larkspire
