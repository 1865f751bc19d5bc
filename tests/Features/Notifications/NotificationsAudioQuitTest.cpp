// A quit while the audio message of a shown notice plays, starts playing or
// is still being prepared: the hub goes after the event loop has ended, as it
// does when the program quits, and then the playback it plays from. Its
// players go with it, so nothing plays on and no work of theirs outlives the
// playback.

#include "Features/Messages/MessagesAudioPlayer.h"
#include "Features/Notifications/NotchNotificationsEventsHandler.h"
#include "Features/Notifications/NotificationsListModel.h"
#include "Features/Notifications/NotificationsNotchContent.h"
#include "Features/Notifications/NotificationsSettingsStore.h"
#include "Platform/Linux/OnDemandAudioMessagePlayback.h"

#include "NotificationsTestContainer.h"
#include "Support/PulseAudioServer.h"
#include "Support/SoundFixtures.h"
#include "Support/TemporaryFolder.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

enum class PlayerState { preparing, starting, playing };

struct QuitCase {
    const char* name;
    PlayerState state;
};

class NotificationsAudioQuitTest : public ::testing::TestWithParam<QuitCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning());
        server.pointAtIt();
        tone = testing::makeTone(folder, QStringLiteral("voice.wav"), 10);
        ASSERT_FALSE(tone.isEmpty()) << "ffmpeg could not make a tone";
        setup.modules.hub->settings()->isMessagesNotificationsEnabled.set(true);
        NotchNotificationsEventsHandler::Dependencies dependencies = setup.hubDependencies();
        dependencies.audioPlayback = playback.get();
        hub = std::make_unique<NotchNotificationsEventsHandler>(std::move(dependencies));
    }

    MessagesMessage voiceMessage() const
    {
        MessagesAttachment voice;
        voice.kind = MessagesAttachment::Kind::audio;
        voice.id = QStringLiteral("7");
        voice.fileURL = QUrl::fromLocalFile(tone);
        MessagesMessage message;
        message.rowID = 1;
        message.sender = {QStringLiteral("+15551234"), QStringLiteral("Ada Lovelace"), std::nullopt, true};
        message.receivedDate = QDateTime::currentDateTime();
        message.parts = {voice};
        return message;
    }

    // The player of the shown notice's audio message, as its view asks for it.
    MessagesAudioPlayer* shownPlayer()
    {
        if (setup.shownID() != NotificationsNotchContent::contentID()) {
            return nullptr;
        }
        auto* model = qobject_cast<NotificationsListModel*>(
            setup.notch().notchModel().temporaryNotificationContent->makeView().model.data());
        return model ? qobject_cast<MessagesAudioPlayer*>(model->audioPlayer(QStringLiteral("msg-1"))) : nullptr;
    }

    bool isStreaming() const
    {
        return !server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                    .isEmpty();
    }

    // Asks the sound server until no stream is left, without a turn of the
    // event loop: after a quit none comes.
    bool noStreamLeftWithin(int milliseconds) const
    {
        QElapsedTimer waited;
        waited.start();
        while (isStreaming()) {
            if (waited.hasExpired(milliseconds)) {
                return false;
            }
        }
        return true;
    }

    testing::PulseAudioServer server;
    testing::TemporaryFolder folder;
    QString tone;
    testing::NotificationsTestContainer setup;
    std::unique_ptr<OnDemandAudioMessagePlayback> playback
        = std::make_unique<OnDemandAudioMessagePlayback>(QStringLiteral(LARKSPIRE_SOUND_MODULE));
    std::unique_ptr<NotchNotificationsEventsHandler> hub;
};

TEST_P(NotificationsAudioQuitTest, TheHubsPlayersEndWithItAndNothingPlaysOn)
{
    hub->handleMessagesMessage(voiceMessage());
    MessagesAudioPlayer* player = shownPlayer();
    ASSERT_NE(player, nullptr);
    if (GetParam().state != PlayerState::preparing) {
        ASSERT_TRUE(QTest::qWaitFor([player] { return player->isAvailable(); }, 10000));
        player->play();
    }
    if (GetParam().state == PlayerState::playing) {
        ASSERT_TRUE(QTest::qWaitFor([player] { return player->isPlaying(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return isStreaming(); }, 5000));
    }

    hub.reset();
    playback.reset();
    EXPECT_TRUE(noStreamLeftWithin(5000)) << "the audio message plays on after the quit";
}

INSTANTIATE_TEST_SUITE_P(Quits, NotificationsAudioQuitTest,
    ::testing::Values(QuitCase {"preparing", PlayerState::preparing}, QuitCase {"starting", PlayerState::starting},
        QuitCase {"playing", PlayerState::playing}),
    [](const ::testing::TestParamInfo<QuitCase>& quit) { return std::string(quit.param.name); });

} // namespace
} // namespace larkspire
