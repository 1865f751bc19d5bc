/*
 * Looks up installed applications by id, with or without the desktop suffix, and compares the id,
 * name and icon read from their entries. Hidden, missing and path-like ids give no result.
 */
#include "Platform/Linux/XdgInstalledApplications.h"

#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(XdgInstalledApplicationsTest, NamesAndIconsComeFromTheEntryAndHiddenEntriesAreNotInstalled)
{
    testing::TemporaryFolder folder;
    // The translated name and the action group are decoys: a parser that let later keys win would
    // return New Window and other.
    testing::writeFile(folder.file(QStringLiteral("applications/org.example.Player.desktop")),
        "[Desktop Entry]\nType=Application\nName=Player\nName[de]=Spieler\nIcon=org.example.Player\n"
        "[Desktop Action New]\nName=New Window\nIcon=other\n");
    testing::writeFile(
        folder.file(QStringLiteral("applications/gone.desktop")), "[Desktop Entry]\nName=Gone\nHidden=true\n");
    testing::writeFile(folder.file(QStringLiteral("applications/bare.desktop")), "[Desktop Entry]\nName=Bare\n");
    const XdgInstalledApplications applications(XdgApplicationLocator({folder.path()}));

    EXPECT_EQ(applications.find(QStringLiteral("org.example.Player.desktop")),
        (InstalledApplication {
            QStringLiteral("org.example.Player"), QStringLiteral("Player"), QStringLiteral("org.example.Player")}));
    // An entry without an Icon line is still found, with an empty icon.
    EXPECT_EQ(applications.find(QStringLiteral("bare")),
        (InstalledApplication {QStringLiteral("bare"), QStringLiteral("Bare"), QString()}));
    EXPECT_FALSE(applications.find(QStringLiteral("gone")).has_value());
    EXPECT_FALSE(applications.find(QStringLiteral("missing")).has_value());
    // This path would resolve to the existing bare.desktop, so the refusal must come from the id
    // and not from a missing file.
    EXPECT_FALSE(applications.find(QStringLiteral("../applications/bare")).has_value());
}

} // namespace
} // namespace larkspire
