#include "Platform/Linux/OnDemandAudioInputDevices.h"

#include "Foundation/AfterStartUp.h"

#include "Support/PulseAudioServer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace larkspire {
namespace {

constexpr const char* microphoneUnderTest = "readingtest";

// A real PulseAudio daemon with one microphone (a null source), started by the
// test, and the sound-server module as the program loads it.
class PulseAudioInputDevicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << "pulseaudio did not start";
        server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
            QStringLiteral("source_name=") + QString::fromLatin1(microphoneUnderTest)});
        server.pointAtIt();
        devices.start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return microphone().has_value() && !devices.isReading(); }, 10000));
    }

    std::optional<AudioInputDevice> microphone() const { return microphoneOf(devices); }
    static std::optional<AudioInputDevice> microphoneOf(const AudioInputDevices& mirror)
    {
        const QList<AudioInputDevice> all = mirror.devices();
        const auto found = std::find_if(all.begin(), all.end(),
            [](const AudioInputDevice& device) { return device.name == QLatin1String(microphoneUnderTest); });
        return found == all.end() ? std::nullopt : std::optional(*found);
    }

    testing::PulseAudioServer server;
    OnDemandAudioInputDevices devices {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE), RetryBackoff(0.2, 0.5)};
};

// The meetings monitor starts its microphones just after the first frame: the
// module loads beside the main thread, and not before start-up is over.
TEST_F(PulseAudioInputDevicesTest, AStartLoadsTheModuleBesideTheMainThreadOnceStartUpIsOver)
{
    OnDemandAudioInputDevices later {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE), RetryBackoff(0.2, 0.5)};
    AfterStartUp::begin();
    later.start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(later.isLoaded());

    AfterStartUp::end();
    EXPECT_FALSE(later.isLoaded()) << "made on the main thread, after the module loaded on its own";
    ASSERT_TRUE(QTest::qWaitFor([&later] { return microphoneOf(later).has_value(); }, 10000));
    EXPECT_TRUE(later.isLoaded());
}

// A silencing left by an earlier run is undone when the user asks, even before
// anything was started in this one and while start-up holds the loading back.
TEST_F(PulseAudioInputDevicesTest, ARestoreBeforeAnyStartLoadsTheModuleAtOnce)
{
    server.pactl({QStringLiteral("set-source-mute"), QString::fromLatin1(microphoneUnderTest), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return microphone() && microphone()->isMuted; }, 10000));
    OnDemandAudioInputDevices unstarted {QStringLiteral(LARKSPIRE_SOUND_SERVER_MODULE), RetryBackoff(0.2, 0.5)};
    AfterStartUp::begin();
    EXPECT_TRUE(unstarted.restore(QString::fromLatin1(microphoneUnderTest), std::nullopt));
    AfterStartUp::end();
    EXPECT_TRUE(QTest::qWaitFor([this] { return microphone() && !microphone()->isMuted; }, 10000));
}

// A reading the server leaves unanswered is given up; its answers, coming
// late, must not finish the next reading with what was true before.
TEST_F(PulseAudioInputDevicesTest, TheLateAnswersOfAReadingGivenUpDoNotCountForTheNext)
{
    server.freeze();
    devices.refresh();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !devices.isReading(); }, 3 * SoundServerInputs::answerTimeoutMs));
    EXPECT_FALSE(microphone());
    QList<std::optional<bool>> shownMutes;
    QObject::connect(&devices, &AudioInputDevices::changed, &devices, [&] {
        const auto shown = microphone();
        shownMutes.append(shown ? std::optional(shown->isMuted) : std::nullopt);
    });

    // The server answers the old reading, then the microphone is muted; this
    // process reads neither before the new reading is on its way.
    server.thaw();
    server.pactl({QStringLiteral("set-source-mute"), QString::fromLatin1(microphoneUnderTest), QStringLiteral("1")});
    devices.refresh();
    ASSERT_TRUE(QTest::qWaitFor([this] { return microphone() && microphone()->isMuted; }, 10000));
    EXPECT_FALSE(shownMutes.contains(std::optional(false))) << "a reading was made of the old reading's answers";
}

// The sound server restarts: the microphones come back with the new server.
TEST_F(PulseAudioInputDevicesTest, TheMicrophonesComeBackAfterTheServerRestarts)
{
    ASSERT_TRUE(server.restart());
    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
        QStringLiteral("source_name=") + QString::fromLatin1(microphoneUnderTest)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return devices.isConnected() && microphone(); }, 10000));
}

} // namespace
} // namespace larkspire
