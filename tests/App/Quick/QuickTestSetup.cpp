// Entry of the QML tests of the settings window: "SettingsWindowFixture"
// (import LarkspireTest) holds the window's real models over in-memory
// settings, with permission states a test sets and a feature page for Focus.
// A QML warning fails the test that prints it.

#include "App/Settings/SettingsDeepLinkState.h"
#include "App/Settings/SettingsWindowModels.h"
#include "Core/Settings/SettingsFakes.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/FixedScreenProvider.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/QuickTestWarningFailures.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

#include <mutex>

namespace {

using namespace larkspire;

// Missing for camera, not applicable for everything else.
class CameraMissingProbe final : public PrivacyPermissionProbe {
public:
    // With one permission missing and the others not applicable, the permission rows show both
    // kinds of state without asking the real system.
    PrivacyPermissionState state(PrivacyPermission permission) const override
    {
        return permission == PrivacyPermission::camera ? PrivacyPermissionState::missing
                                                       : PrivacyPermissionState::notApplicable;
    }
};

} // namespace

// Gives QML one view model root at a time and rebuilds everything behind it on reset(), so each
// test can start from untouched settings. The invokable methods read and change the settings
// directly, past the views, to let a test compare what a view shows with what is stored.
class SettingsWindowFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModel NOTIFY viewModelChanged)
public:
    SettingsWindowFixture() { reset(); }

    // The models own the root object, so a pointer read before reset() must not be used after it;
    // viewModelChanged makes bindings read it again.
    QObject* viewModel() const { return models_ ? &models_->root() : nullptr; }

    // Fresh settings; the window starts as it does after a first launch.
    Q_INVOKABLE void reset()
    {
        // Taken down in the reverse order of building: the models use the settings, and the
        // settings use the defaults. Replacing the defaults first would pull them from under live
        // objects.
        models_.reset();
        settings_.reset();
        defaults_ = std::make_unique<testing::InMemoryUserDefaults>();
        settings_ = std::make_unique<SettingsViewModel>(*defaults_, fakes_.services());
        // The deep link state outlives a reset, so its ready flag would otherwise carry over from
        // the previous window.
        deepLinks_.setReady(false);
        // Stands for a page supplied by a feature. Its title differs from the usual one, so a test
        // can tell that the page got its properties from here.
        FeatureSettingsPage focus {
            .titleKey = QStringLiteral("settings.focus.title"),
            .page = QUrl(QStringLiteral("qrc:/Larkspire/SettingsWindow/SettingsPlaceholderPage.qml")),
            .resetGroup = SettingsViewModel::ResetGroup::focus,
            .properties
            = [] { return QVariantMap {{QStringLiteral("title"), QStringLiteral("Focus from its feature")}}; },
            .place = QString(),
            .windowModels = {},
        };
        models_ = std::make_unique<SettingsWindowModels>(SettingsWindowModels::Dependencies {
            .settings = *settings_,
            .displays = fakes_.displays,
            .screens = screens_,
            .permissions = std::make_shared<CameraMissingProbe>(),
            .notifications = notifications_,
            .deepLinks = deepLinks_,
            .featurePages = {focus},
            .saveWrites = [] { return true; },
        });
        // Sent only after the new models exist, so a binding that reads viewModel now gets the new
        // root.
        Q_EMIT viewModelChanged();
    }
    // Reads the in-memory store itself, so a test sees what was really written and not a value the
    // view model holds.
    Q_INVOKABLE QVariant storedValue(const QString& key) const { return defaults_->storedValue(key); }
    Q_INVOKABLE void setEnglish() { settings_->application().appLanguage.set(LarkspireLanguage::english); }
    Q_INVOKABLE bool isTimerSoundDefault() const
    {
        return settings_->mediaAndFiles().timerSound.value() == TimerSound::radar;
    }
    Q_INVOKABLE void changeTimerSound() { settings_->mediaAndFiles().timerSound.set(TimerSound::chimes); }
    Q_INVOKABLE bool isWifiNoticeOn() const { return settings_->connectivity().isWifiTemporaryActivityEnabled.value(); }
    Q_INVOKABLE void switchWifiNoticeOff() { settings_->connectivity().isWifiTemporaryActivityEnabled.set(false); }

Q_SIGNALS:
    void viewModelChanged();

private:
    // Members are destroyed from the bottom up, so the models go before the settings, and those
    // before the defaults and the fakes.
    NotificationCenter notifications_;
    testing::FakeServices fakes_;
    FixedScreenProvider screens_;
    SettingsDeepLinkState deepLinks_;
    std::unique_ptr<testing::InMemoryUserDefaults> defaults_;
    std::unique_ptr<SettingsViewModel> settings_;
    std::unique_ptr<SettingsWindowModels> models_;
};

class QuickTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    // Qt Quick Test calls this before it loads any test file, so the import of LarkspireTest
    // resolves.
    void applicationAvailable()
    {
        // The engine calls the factory on first use and owns the object it returns, so each engine
        // gets its own fixture.
        qmlRegisterSingletonType<SettingsWindowFixture>("LarkspireTest", 1, 0, "SettingsWindowFixture",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new SettingsWindowFixture; });
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        larkspire::testing::QuickTestWarningFailures::install();
        larkspire::QmlModuleImports::addTo(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(larkspire_app_quick_tests, QuickTestSetup)

#include "QuickTestSetup.moc"
