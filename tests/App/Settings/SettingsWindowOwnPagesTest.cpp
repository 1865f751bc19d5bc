#include "App/AppDelegate.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/TemporaryFolder.h"

#include <QFile>

#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The program's delegate under tests: its composition root and its settings
// window, opened as the program opens it.
// Its data (the database the container opens) in a folder of the test's own.
class SettingsWindowOwnPagesDataHome {
public:
    SettingsWindowOwnPagesDataHome() : saved_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.path()));
    }
    ~SettingsWindowOwnPagesDataHome() { qputenv("XDG_DATA_HOME", saved_); }
    SettingsWindowOwnPagesDataHome(const SettingsWindowOwnPagesDataHome&) = delete;
    SettingsWindowOwnPagesDataHome& operator=(const SettingsWindowOwnPagesDataHome&) = delete;

private:
    QByteArray saved_;
    testing::TemporaryFolder folder_;
};

class SettingsWindowOwnPagesTest : public ::testing::Test {
protected:
    SettingsWindowOwnPagesDataHome dataHome;
    testing::InMemoryUserDefaults defaults;
    AppDelegate delegate {defaults, true};
};

TEST_F(SettingsWindowOwnPagesTest, TheSoftwareUpdateAndAboutPagesAreTheirOwnNotThePlaceholder)
{
    SettingsWindowController& settings = delegate.settingsWindowController();
    for (const auto& [page, root] :
        {std::pair {"softwareUpdate", "settings.update.root"}, std::pair {"about", "settings.about.root"}}) {
        settings.showWindow(SettingsDeepLinkTarget::subPage(QString::fromLatin1(page)));
        ASSERT_NE(settings.window(), nullptr);
        const QQuickItem* content = settings.window()->contentItem();
        EXPECT_NE(content->findChild<QQuickItem*>(QString::fromLatin1(root)), nullptr) << page;
        EXPECT_EQ(content->findChild<QQuickItem*>(QStringLiteral("settings.placeholder.root")), nullptr) << page;
    }
}

} // namespace
} // namespace larkspire
