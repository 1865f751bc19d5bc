/*
 * Checks how screens get a stable identity, which outputs count as built in, and that the
 * provider's list agrees with Qt's own. Telling apart two screens that share a name needs a server
 * with two screens, so one test starts Xvfb and runs this same program again on it, filtered to a
 * single listing test. LARKSPIRE_LIST_SCREENS marks that child: the listing test works only when
 * it is set, the parent test only when it is not. The child's printed lines are the parent's
 * input.
 */
#include "Platform/Linux/QtScreenProvider.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdio>

namespace larkspire {
namespace {

TEST(QtScreenProviderTest, IdentityFollowsTheEdidSerialWhenThereIsOne)
{
    // One monitor moved from HDMI-1 to DP-2 keeps its identity, because the serial is the same;
    // another serial on the same connector gives a different one.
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
    // The lower-case "edp-1" shows that case does not matter.
    for (const char* name : {"eDP-1", "eDP1", "LVDS-1", "DSI-1", "edp-1"}) {
        EXPECT_TRUE(QtScreenProvider::isBuiltInOutput(QString::fromLatin1(name))) << name;
    }
    // "DP-1" is also the tail of "eDP-1", so finding one name inside the other would not be enough
    // to tell them apart.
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
    // Asking twice gives equal lists, so identities do not change from one call to the next.
    EXPECT_EQ(provider.screens(), screens);
}

// Run in a child process on the two-screen server of the test below: lists the screens it sees.
TEST(QtScreenProviderTwoScreenTest, ListsTheScreensWhenRunOnTheTwoScreenServer)
{
    // Only the child process of TellsApartTheScreensOfOneServerThatShareAName lists.
    if (qEnvironmentVariableIsEmpty("LARKSPIRE_LIST_SCREENS")) {
        return;
    }
    for (const auto& screen : QtScreenProvider().screens()) {
        // The parent splits these lines at spaces and expects exactly three parts, so the format
        // has to change in both places together.
        std::printf("screen %s %s\n", qPrintable(screen.displayUUID.value_or(QString())), qPrintable(screen.name));
    }
}

// The one two-screen form of Xvfb gives both screens the same output name and no EDID.
TEST(QtScreenProviderTwoScreenTest, TellsApartTheScreensOfOneServerThatShareAName)
{
    if (!qEnvironmentVariableIsEmpty("LARKSPIRE_LIST_SCREENS")) {
        return;
    }
    QProcess server;
    // With -displayfd 1 the server picks a free display number itself and writes it to its
    // standard output.
    server.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("800x600x24"), QStringLiteral("-screen"), QStringLiteral("1"), QStringLiteral("1024x768x24"),
            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted()) << "Xvfb is part of the test session";
    QByteArray number;
    // The number may arrive in pieces; only the newline shows that it is whole. The loop also ends
    // when nothing comes for ten seconds.
    while (!number.contains('\n') && server.waitForReadyRead(10000)) {
        number += server.readAllStandardOutput();
    }
    ASSERT_FALSE(number.trimmed().isEmpty());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An output of "7" and a newline becomes the display ":7".
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    // The child must talk to the X server started here, whichever platform plugin this process
    // runs on.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LARKSPIRE_LIST_SCREENS"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=QtScreenProviderTwoScreenTest.ListsTheScreensWhenRunOnTheTwoScreenServer")});
    ASSERT_TRUE(child.waitForFinished(30000));
    // The server is ended only after the child has finished, since the child is its client.
    server.terminate();
    server.waitForFinished();

    QStringList uuids;
    QStringList names;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // The test framework prints to the same output, so other lines are passed over. An empty
        // identity still makes three parts, as split keeps empty ones, and is caught by the last
        // check.
        if (parts.size() == 3 && parts.first() == "screen") {
            uuids.append(QString::fromLatin1(parts.at(1)));
            names.append(QString::fromLatin1(parts.at(2)));
        }
    }
    ASSERT_EQ(uuids.size(), 2) << child.readAllStandardError().constData();
    EXPECT_EQ(names.at(0), names.at(1));
    EXPECT_NE(uuids.at(0), uuids.at(1));
    EXPECT_FALSE(uuids.at(0).isEmpty());
}

TEST(QtScreenProviderTest, ScreensSharingAnIdentityGetTheirPlaceAppended)
{
    const auto first = QtScreenProvider::displayUUID(QStringLiteral("screen"), {}, {}, {});
    // Place 0 leaves the identity as it is without a place, so only the second and later screens
    // of a kind get a different one.
    EXPECT_EQ(QtScreenProvider::displayUUID(QStringLiteral("screen"), {}, {}, {}, 0), first);
    EXPECT_NE(QtScreenProvider::displayUUID(QStringLiteral("screen"), {}, {}, {}, 1), first);
    EXPECT_NE(QtScreenProvider::displayUUID(QStringLiteral("screen"), {}, {}, {}, 1),
        QtScreenProvider::displayUUID(QStringLiteral("screen"), {}, {}, {}, 2));
}

} // namespace
} // namespace larkspire
