/*
 * Checks the short notices the notch shows when a setting changes: their ids, their sizes and
 * colours, and what their QML views display. `view` builds a real item from a notice's
 * description, and the small readers then look inside it by object name. The sizes are checked on
 * the C++ objects alone, without QML. The settings are shared by a notice and the test, so a
 * change made while a view exists has to appear in it.
 */
#include "Features/GeneralSettings/LanguageChangedNotchContent.h"
#include "Features/GeneralSettings/NotchSizeNotchContent.h"
#include "Features/GeneralSettings/SettingsNoticeFactories.h"

#include "Core/Settings/SettingsFakes.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class SettingsNoticesTest : public ::testing::Test {
protected:
    // The import paths must be in the engine before a component is loaded, as the views import the
    // program's modules.
    SettingsNoticesTest() { QmlModuleImports::addTo(engine); }

    // The notice's view as the notch creates it: the model, then its properties.
    std::unique_ptr<QQuickItem> view(const NotchContentProtocol& content)
    {
        const NotchViewDescription description = content.makeView();
        QQmlComponent component(&engine, description.component);
        QVariantMap properties = description.properties;
        if (description.model) {
            properties.insert(QStringLiteral("model"), QVariant::fromValue(description.model.data()));
        }
        // The properties are given at creation, so bindings that need the model do not first run
        // without it. A failed creation reports the component's error text.
        std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(object.release()));
    }
    static QString text(const QQuickItem& root, const char* name)
    {
        const auto* item = root.findChild<QObject*>(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Gives -1 when the item is missing, so a lost object name fails the comparison with the
    // setting.
    static double shownValue(const QQuickItem& root)
    {
        const auto* item = root.findChild<QObject*>(QStringLiteral("notchSizeValue"));
        return item ? item->property("value").toDouble() : -1;
    }

    testing::InMemoryUserDefaults defaults;
    testing::FakeServices services;
    SettingsViewModel settings {defaults, services.services()};
    // Declared last, so it goes before the settings its views were bound to.
    QQmlEngine engine;
};

TEST_F(SettingsNoticesTest, TheFactoriesMakeTheNoticesOfTheirIds)
{
    const NotchFeatureServices factories = SettingsNoticeFactories::notchFeatureServices(settings);
    EXPECT_EQ(factories.languageNotice(LarkspireLanguage::english)->id(), QStringLiteral("settings.language"));
    EXPECT_EQ(factories.notchSizeNotice(NotchSizeEvent::width, settings)->id(), QStringLiteral("notchSize.width"));
    EXPECT_EQ(factories.notchSizeNotice(NotchSizeEvent::height, settings)->id(), QStringLiteral("notchSize.height"));
}

// All sizes are for a base of 200 by 32. The width notice shows the one difference between the
// forms: 200 by 72 at the notch, but 220 by 72 as a pill.
TEST_F(SettingsNoticesTest, EachNoticeHasItsSizeInBothForms)
{
    struct Case {
        NotchContentPointer content;
        QSizeF notch;
        QSizeF pill;
        QColor stroke;
    };
    const QColor neutral = QColor::fromRgbF(1, 1, 1, 0.2f);
    const QList<Case> cases {
        {std::make_shared<LanguageChangedNotchContent>(LarkspireLanguage::system), {330, 32}, {330, 32}, neutral},
        {std::make_shared<NotchSizeNotchContent>(NotchSizeEvent::width, settings.application()), {200, 72}, {220, 72},
            Qt::red},
        {std::make_shared<NotchSizeNotchContent>(NotchSizeEvent::height, settings.application()), {270, 32}, {270, 32},
            Qt::red},
    };
    for (const Case& entry : cases) {
        // The pill sizes belong to a second interface, so a cross cast is needed. The test stops
        // if a notice lacks it, since the next checks use the pointer.
        const auto* pill = dynamic_cast<const DynamicIslandCustomizable*>(entry.content.get());
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(entry.content->size(200, 32), entry.notch) << entry.content->id().toStdString();
        EXPECT_EQ(entry.content->expandedSize(200, 32), entry.notch);
        EXPECT_EQ(pill->dynamicIslandSize(200, 32), entry.pill);
        // The expanded pill is compared with the notch size, not the pill size: for the width
        // notice it is 200 wide and not 220.
        EXPECT_EQ(pill->expandedDynamicIslandSize(200, 32), entry.notch);
        EXPECT_EQ(entry.content->strokeColor(), entry.stroke);
        EXPECT_FALSE(entry.content->isExpandable());
        EXPECT_EQ(entry.content->cornerRadius(10), (NotchCornerRadii {6, 10}));
        // A height of 32 gives a radius of 6.4, a fifth of it.
        EXPECT_DOUBLE_EQ(pill->expandedDynamicIslandCornerRadius(32), 6.4);
    }
}

// English has a short label and a flag, while the system language has a label and hides the flag,
// as it stands for no single country.
TEST_F(SettingsNoticesTest, TheLanguageNoticeNamesTheNewLanguage)
{
    const std::unique_ptr<QQuickItem> english = view(LanguageChangedNotchContent(LarkspireLanguage::english));
    ASSERT_TRUE(english);
    EXPECT_EQ(text(*english, "languageLabel"), QStringLiteral("Engl."));
    EXPECT_TRUE(english->findChild<QQuickItem*>(QStringLiteral("englishFlag"))->isVisible());
    // The flag is the program's one English flag, the Language page's too.
    EXPECT_TRUE(english->findChild<QQuickItem*>(QStringLiteral("englishFlagPicture"))
            ->property("source")
            .toString()
            .endsWith(QStringLiteral("/Views/Images/english.svg")));
    const std::unique_ptr<QQuickItem> system = view(LanguageChangedNotchContent(LarkspireLanguage::system));
    ASSERT_TRUE(system);
    EXPECT_EQ(text(*system, "languageLabel"), QStringLiteral("System"));
    EXPECT_FALSE(system->findChild<QQuickItem*>(QStringLiteral("englishFlag"))->isVisible());
}

// The width is set once before its view exists and again afterwards, from 6 to 7, and the height
// is set only afterwards. The views must therefore stay bound to the settings and not keep the
// value they were created with.
TEST_F(SettingsNoticesTest, TheSizePreviewsFollowTheSettingWhileShown)
{
    settings.application().notchWidth.set(6);
    const std::unique_ptr<QQuickItem> width
        = view(NotchSizeNotchContent(NotchSizeEvent::width, settings.application()));
    const std::unique_ptr<QQuickItem> height
        = view(NotchSizeNotchContent(NotchSizeEvent::height, settings.application()));
    ASSERT_TRUE(width && height);
    // Compared with the setting's own value and not with 6, so the check holds even if the setting
    // adjusts what it is given.
    EXPECT_EQ(shownValue(*width), static_cast<double>(settings.application().notchWidth.value()));
    settings.application().notchWidth.set(7);
    settings.application().notchHeight.set(5);
    EXPECT_EQ(shownValue(*width), static_cast<double>(settings.application().notchWidth.value()));
    EXPECT_EQ(shownValue(*height), static_cast<double>(settings.application().notchHeight.value()));
}

} // namespace
} // namespace larkspire
