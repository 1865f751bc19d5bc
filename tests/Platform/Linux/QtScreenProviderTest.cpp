#include "Platform/Linux/QtScreenProvider.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(QtScreenProviderTest, IdentityFollowsTheEdidSerialWhenThereIsOne)
{
    const auto onHdmi = QtScreenProvider::displayUUID(QStringLiteral("HDMI-1"), "DEL", "U2720Q", "ABC123");
    const auto onDp = QtScreenProvider::displayUUID(QStringLiteral("DP-2"), "DEL", "U2720Q", "ABC123");
    EXPECT_EQ(onHdmi, onDp);
    EXPECT_EQ(onHdmi, onHdmi.toUpper());
    EXPECT_NE(onHdmi, QtScreenProvider::displayUUID(QStringLiteral("HDMI-1"), "DEL", "U2720Q", "XYZ789"));

    // Without a serial the connector tells two identical monitors apart.
    const auto left = QtScreenProvider::displayUUID(QStringLiteral("DP-1"), "GSM", "LG", {});
    const auto right = QtScreenProvider::displayUUID(QStringLiteral("DP-2"), "GSM", "LG", {});
    EXPECT_NE(left, right);
    EXPECT_EQ(left, QtScreenProvider::displayUUID(QStringLiteral("DP-1"), "GSM", "LG", {}));
}

TEST(QtScreenProviderTest, BuiltInPanelsAreEmbeddedOutputs)
{
    for (const char* name : {"eDP-1", "eDP1", "LVDS-1", "DSI-1", "edp-1"}) {
        EXPECT_TRUE(QtScreenProvider::isBuiltInOutput(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"HDMI-1", "DP-1", "VGA-1", "", "Virtual-1"}) {
        EXPECT_FALSE(QtScreenProvider::isBuiltInOutput(QString::fromLatin1(name))) << name;
    }
}

TEST(QtScreenProviderTest, DescribesQtsScreensWithoutACameraHousing)
{
    QtScreenProvider provider;
    const auto screens = provider.screens();
    ASSERT_EQ(screens.size(), QGuiApplication::screens().size());
    ASSERT_FALSE(screens.isEmpty());
    const auto& first = screens.first();
    ASSERT_TRUE(first.displayID && first.displayUUID);
    EXPECT_EQ(first.frame, QRectF(QGuiApplication::screens().first()->geometry()));
    EXPECT_EQ(first.topSafeAreaInset, 0);
    EXPECT_FALSE(first.auxiliaryTopLeftArea || first.auxiliaryTopRightArea);
    EXPECT_EQ(provider.primaryDisplayID(), QtScreenProvider::describe(*QGuiApplication::primaryScreen()).displayID);
    EXPECT_EQ(provider.screens(), screens);
}

} // namespace
} // namespace larkspire
