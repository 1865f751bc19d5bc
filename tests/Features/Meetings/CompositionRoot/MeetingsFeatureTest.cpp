/*
 * Runs the meetings feature inside a whole AppContainer against a PulseAudio server started for
 * the test, with real recording processes in the role of call applications. The fixture prepares
 * the server and a microphone source, then builds the container with the meetings module as its
 * only feature. Monitoring is not started there: a test calls startMonitoring(), launches a
 * Recorder and waits while sound server events travel through the monitor and view model to the
 * notch. Results are read at both ends, from the view model or notch and from the server through
 * pactl.
 */
#include "App/AppContainer.h"
#include "Core/Events/NotchEventCoordinator.h"
#include "Core/Notch/NotchViewModel.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Meetings/MeetingMonitor.h"
#include "Features/Meetings/MeetingsFeatureModule.h"
#include "Features/Meetings/MeetingsViewModel.h"
#include "Features/Meetings/MicrophoneControl.h"
#include "Platform/Linux/OnDemandAudioInputDevices.h"
#include "Platform/Linux/ProcCameraUseProbe.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/PulseAudioServer.h"
#include "Support/TemporaryFolder.h"
#include "Support/WindowRoutedSettingsPage.h"

#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

// Serves both as the device the recorders open and as the key expected in the stored mute record.
constexpr const char* sourceName = "meettest";

// The factory captures procRoot by value because it outlives this function's argument. The camera
// probe reads that folder instead of the machine's own process list, and the last two platform
// members stay null.
FeatureModuleList meetingsModules(const QString& procRoot)
{
    FeatureModuleList modules;
    modules.push_back(std::make_unique<MeetingsFeatureModule>([procRoot](bool) {
        return MeetingsPlatform {std::make_unique<OnDemandAudioInputDevices>(
                                     QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE), RetryBackoff(0.2, 0.5)),
            std::make_unique<ProcCameraUseProbe>(procRoot), nullptr, nullptr};
    }));
    return modules;
}

// pacat under a call application's or a browser's executable name, recording.
class Recorder {
public:
    // Copying the program gives the process the executable name by which the app is recognised;
    // pacat's own name would not do.
    Recorder(const testing::TemporaryFolder& bin, const QString& executable, const QString& source)
    {
        const QString program = bin.file(executable);
        // A second recorder under the same name, as in the output monitor test, runs the copy
        // already made.
        if (!QFile::exists(program)) {
            QFile::copy(QStringLiteral("/usr/bin/pacat"), program);
            // Sets the permissions outright, so the copy is executable by its owner whatever it
            // got from the copying.
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Without a file argument pacat writes its samples to standard output; QProcess would
        // otherwise collect them in memory for as long as the recording runs.
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(program, {QStringLiteral("-r"), QStringLiteral("-d"), source});
    }
    // Also ends the recording when a failed ASSERT leaves the test early. Recorders are locals of
    // a test, so they go before the fixture's server does.
    ~Recorder() { end(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // True means that the process has started, not that the server already lists its stream, so
    // tests go on to waitForCall().
    bool isRunning() { return process_.waitForStarted(5000); }
    void end()
    {
        // The check lets a test end the recording itself and the destructor call this again
        // without effect.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    QProcess process_;
};

// Members are destroyed in reverse order, so the container goes first, while the defaults, folders
// and sound server it was built on still exist.
class MeetingsFeatureTest : public ::testing::Test {
protected:
    MeetingsFeatureTest()
    {
        server.pointAtIt();
        // The source is loaded before the container is built, so it is there from the first device
        // reading.
        server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
            QStringLiteral("source_name=") + QString::fromUtf8(sourceName)});
        container = std::make_unique<AppContainer>(defaults, true, std::nullopt, meetingsModules(proc.path()));
        // The return value is dropped: the call is made for its effect, ahead of any call a test
        // starts.
        container->notchEventCoordinator();
    }

    // The container was given one module, so front() is it. The cast to a reference throws
    // std::bad_cast if it were another type, instead of giving a null pointer.
    MeetingsFeatureModule& feature()
    {
        return dynamic_cast<MeetingsFeatureModule&>(*container->features().modules().front());
    }
    MeetingsViewModel& viewModel() { return *feature().viewModel(); }
    NotchContentPointer liveActivity() { return container->notchViewModel().notchModel().liveActivityContent; }
    // qWaitFor keeps the event loop running between checks, which the sound server's events need
    // to arrive. It returns at once when the name already matches.
    bool waitForCall(const QString& app)
    {
        return QTest::qWaitFor([&] { return viewModel().appName() == app; }, 10000);
    }
    // Asks the server itself, so a mute is confirmed independently of what the view model
    // believes. The answer reads "Mute: yes" or "Mute: no" once its line break is trimmed.
    QString sourceMute() const
    {
        return server.pactl({QStringLiteral("get-source-mute"), QString::fromUtf8(sourceName)}).trimmed();
    }

    testing::PulseAudioServer server;
    testing::TemporaryFolder bin;
    testing::TemporaryFolder proc;
    testing::InMemoryUserDefaults defaults;
    std::unique_ptr<AppContainer> container;
};

TEST_F(MeetingsFeatureTest, ARecordingCallAppShowsInTheNotchAndItsMuteMutesTheSource)
{
    ASSERT_TRUE(server.isRunning());
    ASSERT_EQ(container->featureServices().meetings, feature().viewModel());
    viewModel().startMonitoring();

    Recorder browser(bin, QStringLiteral("firefox-esr"), QString::fromUtf8(sourceName));
    ASSERT_TRUE(browser.isRunning());
    ASSERT_TRUE(waitForCall(QStringLiteral("Firefox")));
    // The notch gets its content through a queue, so it can lag behind the view model and needs a
    // wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() != nullptr; }, 5000));
    EXPECT_EQ(liveActivity()->id(), QStringLiteral("meetings.call"));
    EXPECT_EQ(liveActivity()->priority(), 9);
    EXPECT_FALSE(viewModel().isCallApplication());

    // Both programs record from here on. The name moves from Firefox to Telegram because a call
    // application outranks a browser, even one that started earlier.
    Recorder call(bin, QStringLiteral("telegram-desktop"), QString::fromUtf8(sourceName));
    ASSERT_TRUE(call.isRunning());
    ASSERT_TRUE(waitForCall(QStringLiteral("Telegram")));
    EXPECT_TRUE(viewModel().isCallApplication());
    EXPECT_TRUE(viewModel().canMute());

    EXPECT_EQ(sourceMute(), QStringLiteral("Mute: no"));
    viewModel().toggleMute();
    // Two waits: first the server carries out the mute, then the view model learns of it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return sourceMute() == QStringLiteral("Mute: yes"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return viewModel().isMicrophoneMuted(); }, 5000));
    QColor red = Qt::red;
    red.setAlphaF(0.4f);
    EXPECT_EQ(liveActivity()->strokeColor(), red);
    // The record of what was muted is keyed by the source's name.
    EXPECT_EQ(
        defaults.dictionaryValue(MicrophoneControl::storeKey()).keys(), QStringList {QString::fromUtf8(sourceName)});

    // The end of the call unmutes what it muted.
    call.end();
    // The browser has to end too, or the call would carry on under its name.
    browser.end();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() == nullptr; }, 10000));
    EXPECT_FALSE(viewModel().hasCall());
    ASSERT_TRUE(QTest::qWaitFor([this] { return sourceMute() == QStringLiteral("Mute: no"); }, 5000));
    // The whole key is removed, not left behind with an empty dictionary.
    EXPECT_FALSE(defaults.storedKeys().contains(MicrophoneControl::storeKey()));
}

TEST_F(MeetingsFeatureTest, RecordingAnOutputsMonitorIsNoCall)
{
    viewModel().startMonitoring();
    Recorder call(bin, QStringLiteral("telegram-desktop"),
        QString::fromUtf8(testing::PulseAudioServer::sinkName) + QStringLiteral(".monitor"));
    ASSERT_TRUE(call.isRunning());
    EXPECT_FALSE(viewModel().hasCall());
    // A call on the microphone, started after it, is seen with the recordings running by then.
    Recorder later(bin, QStringLiteral("telegram-desktop"), QString::fromUtf8(sourceName));
    ASSERT_TRUE(later.isRunning());
    ASSERT_TRUE(waitForCall(QStringLiteral("Telegram")));
    // Two streams are recording by now, but only the null source counts as a running microphone.
    EXPECT_EQ(feature().monitor()->state().runningMicrophones.size(), 1) << "the monitor counts as no microphone";
}

TEST_F(MeetingsFeatureTest, AKilledSoundServerEndsTheCall)
{
    viewModel().startMonitoring();
    Recorder call(bin, QStringLiteral("telegram-desktop"), QString::fromUtf8(sourceName));
    ASSERT_TRUE(call.isRunning());
    ASSERT_TRUE(waitForCall(QStringLiteral("Telegram")));
    // The recorder is not ended by the test; losing the server alone has to end the call.
    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !viewModel().hasCall(); }, 10000));
    EXPECT_EQ(liveActivity(), nullptr);
}

TEST_F(MeetingsFeatureTest, TheSwitchOffEndsTheCallAndAStartWithItOffShowsNothing)
{
    viewModel().startMonitoring();
    Recorder call(bin, QStringLiteral("telegram-desktop"), QString::fromUtf8(sourceName));
    ASSERT_TRUE(call.isRunning());
    ASSERT_TRUE(waitForCall(QStringLiteral("Telegram")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() != nullptr; }, 5000));
    MediaAndFilesSettingsStore& media = container->settingsViewModel().mediaAndFiles();
    // Changing the setting is followed by stopping the monitor and then clearing its state, the
    // order used for a switch turned off.
    media.isMeetingsLiveActivityEnabled.set(false);
    viewModel().stopMonitor();
    viewModel().clearDeviceState();
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() == nullptr; }, 5000));
    // The view model still detects the call with the setting off; only the notch must stay empty.
    viewModel().startMonitoring();
    ASSERT_TRUE(waitForCall(QStringLiteral("Telegram")));
    // The call is handled as it is seen: anything it sent would be in the notch's queue by now.
    const NotchEngine& engine = container->notchViewModel().engine();
    // Both conditions are needed, since a command already taken from the queue may still be in
    // progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.queuedCommands().empty() && !engine.isProcessingQueue(); }));
    EXPECT_EQ(liveActivity(), nullptr);
    viewModel().stopMonitor();
}

TEST_F(MeetingsFeatureTest, ItsViewsAndSettingsPageLoadWithoutWarnings)
{
    QQmlEngine engine;
    QmlModuleImports::addTo(engine);
    QList<QQmlError> warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& more) { warnings << more; });
    viewModel().startMonitoring();
    Recorder call(bin, QStringLiteral("telegram-desktop"), QString::fromUtf8(sourceName));
    ASSERT_TRUE(call.isRunning());
    ASSERT_TRUE(waitForCall(QStringLiteral("Telegram")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return liveActivity() != nullptr; }, 5000));
    // Loads the compact and the expanded view, each with its model set as an initial property so
    // that bindings have it from their first evaluation.
    for (const NotchViewDescription& view : {liveActivity()->makeView(), liveActivity()->makeExpandedView()}) {
        QQmlComponent component(&engine, view.component);
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        std::unique_ptr<QObject> item(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(view.model.data())}}));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        // Only a view with a subtitle is checked for texts. A missing translation would show up as
        // the bare key.
        if (auto* subtitle = item->findChild<QObject*>(QStringLiteral("callSubtitle"))) {
            EXPECT_NE(subtitle->property("text").toString(), QStringLiteral("meetings.inCall"));
            auto* mute = item->findChild<QObject*>(QStringLiteral("muteLabel"));
            ASSERT_NE(mute, nullptr);
            EXPECT_NE(mute->property("text").toString(), QStringLiteral("meetings.mute"));
        }
    }

    const testing::WindowRoutedSettingsPage page(*container, SettingsSection::meetings);
    QQmlComponent component(&engine, page.content.url);
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> pageItem(component.createWithInitialProperties(page.content.properties));
    ASSERT_NE(pageItem, nullptr) << component.errorString().toStdString();
    auto* otherApps = pageItem->findChild<QQuickItem*>(QStringLiteral("settings.activities.meetings.otherApps"));
    ASSERT_NE(otherApps, nullptr);
    MediaAndFilesSettingsStore& media = container->settingsViewModel().mediaAndFiles();
    media.isMeetingsOtherAppsEnabled.set(true);
    // Turning the main switch off disables and dims the dependent one but keeps its value, so
    // turning it on again brings back the earlier choice.
    media.isMeetingsLiveActivityEnabled.set(false);
    EXPECT_FALSE(otherApps->isEnabled());
    EXPECT_DOUBLE_EQ(otherApps->opacity(), 0.5);
    EXPECT_TRUE(otherApps->property("isOn").toBool());
    media.isMeetingsLiveActivityEnabled.set(true);
    EXPECT_TRUE(otherApps->isEnabled());
    container->settingsViewModel().reset(SettingsViewModel::ResetGroup::meetings);
    EXPECT_FALSE(media.isMeetingsOtherAppsEnabled.value());
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();
    viewModel().stopMonitor();
}

} // namespace
} // namespace larkspire
