/*
 * Checks the settings stores through Qt's property system, the way QML reaches them. Values go in
 * as variants by property name, and the tests compare what the property reads back, what the typed
 * setting holds, what lands in the defaults and how often the change signal fires. The last test
 * closes the circle with a real QML object whose bindings must follow assignments made in C++.
 */
#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/ConnectivitySettingsStore.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "SettingsFakes.h"
#include "SettingsTestSupport.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace larkspire;
using larkspire::testing::TestDefaults;

namespace {

class SettingPropertiesTest : public ::testing::Test {
protected:
    // Must come before the connectivity store, whose initialiser takes a reference to these
    // defaults.
    TestDefaults store;
    ConnectivitySettingsStore connectivity {store.defaults};
};

// The store's own properties (not QObject's): each must be a writable QML property with a change signal.
void expectEveryPropertyNotifies(const QObject& store, int expectedCount)
{
    // Starting at propertyOffset() skips everything inherited, such as objectName, so the count
    // covers just what the store's own class declares.
    const QMetaObject* meta = store.metaObject();
    // The count is exact: adding or removing a property on a store means changing the number
    // passed by the caller.
    EXPECT_EQ(meta->propertyCount() - meta->propertyOffset(), expectedCount) << meta->className();
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        EXPECT_TRUE(property.isWritable()) << property.name();
        EXPECT_TRUE(property.hasNotifySignal()) << property.name();
        EXPECT_TRUE(property.read(&store).isValid()) << property.name();
    }
}

} // namespace

TEST_F(SettingPropertiesTest, EverySettingOfEveryStoreIsAPropertyWithAChangeSignal)
{
    // Declared before the application store so that the services are destroyed after it.
    larkspire::testing::FakeServices fakes;
    ApplicationSettingsStore application(store.defaults, fakes.services());
    MediaAndFilesSettingsStore mediaAndFiles(store.defaults);
    // Every StoredDefault and every PublishedSetting.
    expectEveryPropertyNotifies(application, 36);
    expectEveryPropertyNotifies(mediaAndFiles, 32);
    expectEveryPropertyNotifies(connectivity, 22);
}

TEST_F(SettingPropertiesTest, APropertyReadsWritesAndSanitisesThroughItsSetting)
{
    struct Case {
        const char* name;
        QVariant written;
        QVariant read;
    };
    // Most rows read back what was written. The Wi-Fi duration is the exception: 9 is brought down
    // to 5, and it reads as a qint64, so the expected value has that type too.
    const Case cases[] = {
        {"isFocusLiveActivityEnabled", false, false},
        {"wifiTemporaryActivityDuration", 9, qint64(5)},
        {"selectedVPNID", QStringLiteral("work"), QStringLiteral("work")},
        {"focusAppearanceStyle", QStringLiteral("standard"), QStringLiteral("standard")},
    };
    for (const Case& c : cases) {
        // The leading "2" is the code that Qt's SIGNAL() macro puts before a signature. The macro
        // needs the name at compile time, so the string is put together by hand for each row.
        const QByteArray signal = QByteArray("2") + c.name + "Changed()";
        QSignalSpy changed(&connectivity, signal.constData());
        // A misspelt or missing signal gives an invalid spy, which would otherwise show up only as
        // a puzzling count of zero.
        ASSERT_TRUE(changed.isValid()) << c.name;
        EXPECT_TRUE(connectivity.setProperty(c.name, c.written)) << c.name;
        EXPECT_EQ(connectivity.property(c.name), c.read) << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
    }
    // The property and the typed setting must agree: the C++ side sees the limited 5 as well, not
    // the 9 that was written.
    EXPECT_EQ(connectivity.wifiTemporaryActivityDuration.value(), 5);
    EXPECT_EQ(connectivity.focusAppearanceStyle.value(), FocusAppearanceStyle::standard);
    // The enumeration is kept in the defaults as its string, not as a number.
    EXPECT_EQ(store.defaults.value(QStringLiteral("settings.focus.appearanceStyle")), QStringLiteral("standard"));
}

// The display location and the priority overrides do more than store a value
// when assigned; through QML they are assigned as from C++.
TEST_F(SettingPropertiesTest, PublishedEnumerationAndDictionaryPropertiesAssignTheirSettings)
{
    larkspire::testing::FakeServices fakes;
    ApplicationSettingsStore application(store.defaults, fakes.services());
    QSignalSpy locationChanged(&application, SIGNAL(displayLocationChanged()));
    QSignalSpy overridesChanged(&application, SIGNAL(notchContentPriorityOverridesChanged()));

    EXPECT_TRUE(application.setProperty("displayLocation", QStringLiteral("pointer")));
    // setProperty() still returns true here, because the property exists and takes a string. That
    // the name was refused shows only in the value staying at "pointer" and the signal count
    // staying at one.
    EXPECT_TRUE(application.setProperty("displayLocation", QStringLiteral("nowhere")));
    EXPECT_EQ(application.displayLocation.value(), NotchDisplayLocation::pointer);
    EXPECT_EQ(application.property("displayLocation"), QStringLiteral("pointer"));
    EXPECT_EQ(store.defaults.value(QStringLiteral("displayLocation")), QStringLiteral("pointer"));
    EXPECT_EQ(locationChanged.count(), 1);

    // An unknown key and a value that is no number are dropped.
    const QVariantMap written {{QStringLiteral("timer"), 12}, {QStringLiteral("calendar"), QStringLiteral("high")},
        {QStringLiteral("unknown"), 3}};
    // Of the three entries only timer = 12 survives, and the rest of the dictionary is not
    // rejected because of the two bad ones.
    EXPECT_TRUE(application.setProperty("notchContentPriorityOverrides", written));
    EXPECT_EQ(application.notchContentPriorityOverrides.value(), (NotchContentPriority::Overrides {{"timer", 12}}));
    EXPECT_EQ(application.property("notchContentPriorityOverrides"), (QVariantMap {{QStringLiteral("timer"), 12}}));
    EXPECT_EQ(application.notchContentPriority(NotchContentPriority::Key::timer), 12);
    // One assignment gives one signal, however many entries it carries or loses.
    EXPECT_EQ(overridesChanged.count(), 1);
}

TEST_F(SettingPropertiesTest, AnEnumerationPropertyIgnoresAStringThatNamesNoCase)
{
    QSignalSpy changed(&connectivity, &ConnectivitySettingsStore::focusAppearanceStyleChanged);
    connectivity.setProperty("focusAppearanceStyle", QStringLiteral("sideways"));
    // Nothing was stored beforehand, so iconsOnly is the setting's fallback and the refused string
    // has left it in place.
    EXPECT_EQ(connectivity.focusAppearanceStyle.value(), FocusAppearanceStyle::iconsOnly);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(SettingPropertiesTest, QmlBindingsFollowAnAssignmentMadeInCpp)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The two readonly properties can change only when their bindings are evaluated again, which
    // needs the notify signals of the settings they read. The required property has to be supplied
    // at creation.
    component.setData("import QtQml\n"
                      "QtObject {\n"
                      "    required property QtObject settings\n"
                      "    readonly property bool shown: settings.isBluetoothTemporaryActivityEnabled\n"
                      "    readonly property string style: settings.bluetoothAppearanceStyle\n"
                      "}\n",
        QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The caller owns the created object. It is declared after the engine, so it is destroyed
    // first.
    const std::unique_ptr<QObject> view(component.createWithInitialProperties(
        {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&connectivity)}}));
    ASSERT_NE(view, nullptr);
    // Reading the starting values first shows that the later ones come from the assignments below.
    EXPECT_EQ(view->property("shown"), true);
    EXPECT_EQ(view->property("style"), QStringLiteral("compact"));

    connectivity.isBluetoothTemporaryActivityEnabled.set(false);
    connectivity.bluetoothAppearanceStyle.set(BluetoothAppearanceStyle::detailed);

    // No event loop runs in between: the bindings have to be up to date as soon as set() returns.
    EXPECT_EQ(view->property("shown"), false);
    EXPECT_EQ(view->property("style"), QStringLiteral("detailed"));
}
