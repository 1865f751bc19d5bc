/*
 * Opens the settings window at every section and sub-page of the catalog and looks for texts that
 * are still localisation keys. For each target the fixture shows the window, waits until it is
 * exposed, gathers the texts of its visible items and returns those shaped like a key, so a page
 * passes with an empty list. A further test checks by object name that two pages show their own
 * content.
 */
#include "App/AppDelegate.h"
#include "App/Settings/SettingsSectionCatalog.h"
#include "Support/InMemoryUserDefaults.h"

#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A localisation key shown as it stands: "settings.general.system.title".
const QRegularExpression keyForm(QStringLiteral("^[a-z][A-Za-z0-9]*(\\.[A-Za-z0-9]+)+\\.?$"));

// Goes through the item tree depth first. An invisible item ends its branch, since its children
// are not shown either.
void collectShownTexts(const QQuickItem& item, QStringList& texts)
{
    if (!item.isVisible()) {
        return;
    }
    for (const char* property : {"text", "placeholderText", "title"}) {
        // An item without the property gives an invalid QVariant, so the type check skips it, and
        // no knowledge of the item's class is needed.
        if (const QVariant value = item.property(property); value.typeId() == QMetaType::QString) {
            texts.append(value.toString());
        }
    }
    for (const QQuickItem* child : item.childItems()) {
        collectShownTexts(*child, texts);
    }
}

// The program's delegate under tests: its composition root and its settings
// window, opened as the program opens it.
class SettingsWindowTextsTest : public ::testing::Test {
protected:
    QStringList keysShownAt(const SettingsDeepLinkTarget& target)
    {
        SettingsWindowController& settings = delegate.settingsWindowController();
        settings.showWindow(target);
        QQuickView* window = settings.window();
        EXPECT_NE(window, nullptr);
        // EXPECT_NE records the failure but carries on, and an ASSERT cannot be used in a function
        // that returns a value, so this return protects the uses of `window` below.
        if (window == nullptr) {
            return {};
        }
        // Laid out and drawn once, as the user first sees it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
        QStringList texts;
        collectShownTexts(*window->contentItem(), texts);
        // A page that came up nearly empty would have no keys to find and would pass for nothing,
        // so more than three texts are required.
        EXPECT_GT(texts.size(), 3) << target.rawValue.toStdString();
        // The pattern is anchored at both ends: "settings.general.system.title" stays in the list,
        // while a text with spaces drops out.
        return texts.filter(keyForm);
    }

    // Declared before the delegate that is built on it, so it is also destroyed after it.
    testing::InMemoryUserDefaults defaults;
    AppDelegate delegate {defaults, true};
};

TEST_F(SettingsWindowTextsTest, NoPageOfTheWindowShowsALocalisationKey)
{
    for (const SettingsSection section : SettingsSectionCatalog::sections()) {
        const SettingsDeepLinkTarget target = SettingsDeepLinkTarget::section(rawValue(section));
        EXPECT_EQ(keysShownAt(target), QStringList()) << "section " << target.rawValue.toStdString();
    }
    for (const SettingsSubPage page : SettingsSectionCatalog::subPages()) {
        const SettingsDeepLinkTarget target = SettingsDeepLinkTarget::subPage(rawValue(page));
        EXPECT_EQ(keysShownAt(target), QStringList()) << "sub-page " << target.rawValue.toStdString();
    }
}

TEST_F(SettingsWindowTextsTest, TheSoftwareUpdateAndAboutPagesAreTheirOwnNotThePlaceholder)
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
