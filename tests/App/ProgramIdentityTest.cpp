/*
 * Registers a login item in a temporary folder, then reads the desktop entry and the pictures back
 * from disk to compare them with the program's window icon.
 */
#include "App/ProgramIdentity.h"
#include "Platform/Linux/DesktopEntry.h"
#include "Support/TemporaryFolder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The login item the program writes carries the same pictures as its windows, at every size they are drawn at.
TEST(ProgramIdentityTest, TheLoginItemCarriesTheProgramsIconAtEverySize)
{
    testing::TemporaryFolder folder;
    const XdgAutostartLoginItem::Icon icon = ProgramIdentity::loginItemIcon();
    XdgAutostartLoginItem item(QStringLiteral("/usr/bin/larkspire"), icon, folder.file(QStringLiteral("autostart")),
        folder.file(QStringLiteral("icons")));
    // An empty string means success; otherwise the text shows in the failure.
    ASSERT_EQ(item.registerLoginItem(), QString());
    const auto entry = DesktopEntry::load(item.entryPath());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->icon, ProgramIdentity::desktopId());
    ASSERT_FALSE(icon.pictures.isEmpty());
    const QList<QSize> windowSizes = ProgramIdentity::icon().availableSizes();
    // The counts are compared as well, since the loop below would not notice a window size that
    // the login item lacks.
    EXPECT_EQ(windowSizes.size(), icon.pictures.size());
    for (const XdgAutostartLoginItem::Icon::Picture& picture : icon.pictures) {
        const QSize size(picture.size, picture.size);
        EXPECT_TRUE(windowSizes.contains(size)) << picture.size;
        // A missing or unreadable file gives a null QImage, whose size never matches.
        EXPECT_EQ(QImage(item.iconPath(picture.size)).size(), size) << picture.size;
    }
}

} // namespace
} // namespace larkspire
