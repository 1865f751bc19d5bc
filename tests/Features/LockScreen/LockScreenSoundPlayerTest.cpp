/*
 * Follows a custom lock sound from the choice of a file to the moment it is played. The player
 * looks up the path in the defaults, has the playback check the file, and then plays either that
 * file or the built-in sound. The check answers later through the event loop, so the tests wait
 * for the list of played files to grow. The fixture's playback only records and is told which
 * files are readable, while the chooser test and the last test use the sound module's real
 * decoder. The last test also puts LockScreenManager in front of the player.
 */
#include "Features/LockScreen/LockScreenSoundPlayer.h"
#include "Core/LockScreen/LockScreenManager.h"
#include "Features/LockScreen/LockScreenFeatureSettingsStore.h"
#include "Features/LockScreen/LockScreenSoundChooser.h"

#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveOpenFileChooser.h"
#include "Platform/Linux/OnDemandSoundFilePlayback.h"
#include "Platform/LockScreenMonitoring.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingSoundFilePlayback.h"
#include "Support/SoundFixtures.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

const QString lockPathKey = QStringLiteral("settings.lockScreen.customLockSoundPath");
const QString unlockPathKey = QStringLiteral("settings.lockScreen.customUnlockSoundPath");
const QString legacyPathKey = QStringLiteral("settings.lockScreen.customSoundPath");

class LockScreenSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
        // The recording playback reports these two as readable. The other fixtures are left out,
        // so the built-in sound is expected in their place.
        playback.readable = {sounds.wav(), sounds.ogg()};
    }

    // The slash is joined to the folder at compile time, so the macro has to expand to a string
    // literal.
    QString builtIn(const char* name) const { return QStringLiteral(LARKSPIRE_LOCK_SOUNDS_FOLDER "/") + name; }

    // The player is built from the playback and the defaults, so it has to stay below them.
    testing::SoundFixtures sounds;
    testing::InMemoryUserDefaults defaults;
    testing::RecordingSoundFilePlayback playback;
    LockScreenSoundPlayer player {playback, defaults, QStringLiteral(LARKSPIRE_LOCK_SOUNDS_FOLDER)};
};

TEST_F(LockScreenSoundPlayerTest, TheProgramsSoundsLieBesideItAndPlayWithoutCustomPaths)
{
    player.playLock();
    player.playUnlock();
    // No wait is needed: without a custom path there is no file to check, and both sounds are
    // played before the calls return.
    EXPECT_EQ(playback.played, (QStringList {builtIn("Larkspire_lock.wav"), builtIn("Larkspire_unlock.wav")}));
}

TEST_F(LockScreenSoundPlayerTest, ACustomPathPlaysOnlyWhenItNamesARegularReadableSound)
{
    struct Case {
        const char* name;
        QString path;
        bool playsIt;
    };
    // The FIFO is the risky row: opening one for reading normally blocks until somebody writes to
    // it. A player that did so would hang here instead of falling back.
    for (const Case& row : {Case {"a WAV with blanks around its path", u"  "_s + sounds.wav() + u"\n"_s, true},
             Case {"Ogg", sounds.ogg(), true}, Case {"a truncated WAV", sounds.truncatedWav(), false},
             Case {"text", sounds.text(), false}, Case {"a FIFO", sounds.fifo(), false},
             Case {"a folder", sounds.folder(), false}, Case {"a deleted file", sounds.missing(), false},
             Case {"a blank path", u" \n"_s, false}}) {
        // Cleared for each row, or the wait below would be satisfied by the sound of the row
        // before.
        playback.played.clear();
        defaults.setValue(lockPathKey, row.path);
        player.playLock();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !playback.played.isEmpty(); }, 5000)) << row.name;
        // The built-in sound takes the place of a refused file; it is not played in addition to
        // it.
        ASSERT_EQ(playback.played.size(), 1) << row.name;
        // The expected path is trimmed because the first row stores blanks around it, and the
        // playback has to receive a name that exists on disk.
        EXPECT_EQ(playback.played.front(), row.playsIt ? row.path.trimmed() : builtIn("Larkspire_lock.wav"))
            << row.name;
    }
}

TEST_F(LockScreenSoundPlayerTest, EachKindHasItsOwnPathAndBothFallBackToTheLegacyOne)
{
    // The unlock sound, known at once, waits for the lock sound's check: they play in their order.
    defaults.setValue(lockPathKey, sounds.wav());
    player.playLock();
    player.playUnlock();
    // The event loop has not run since playLock(), so the answer to the check cannot have come in.
    // The unlock sound needs no check but must not overtake the lock sound.
    EXPECT_TRUE(playback.played.isEmpty()) << "nothing waits for the check";
    ASSERT_TRUE(QTest::qWaitFor([this] { return playback.played.size() == 2; }, 5000));
    EXPECT_EQ(playback.played, (QStringList {sounds.wav(), builtIn("Larkspire_unlock.wav")}));

    playback.played.clear();
    // The lock path is now empty and the unlock path was never set, so both kinds fall back. No
    // settings store exists in this test to carry the old path over; the player reads the legacy
    // key itself.
    defaults.setValue(lockPathKey, QString());
    defaults.setValue(legacyPathKey, sounds.ogg());
    player.playLock();
    player.playUnlock();
    ASSERT_TRUE(QTest::qWaitFor([this] { return playback.played.size() == 2; }, 5000));
    EXPECT_EQ(playback.played, (QStringList {sounds.ogg(), sounds.ogg()}));
}

TEST_F(LockScreenSoundPlayerTest, AReadableFileIsAskedAboutOnceWhileItStaysTheSame)
{
    // Returns nothing, as ASSERT_TRUE needs a void function, and a failure in it leaves only the
    // lambda. The size noted beforehand makes it wait for this play and not for an earlier one.
    const auto playUnlockToTheEnd = [this] {
        const qsizetype before = playback.played.size();
        player.playUnlock();
        ASSERT_TRUE(QTest::qWaitFor([&] { return playback.played.size() > before; }, 5000));
    };
    defaults.setValue(unlockPathKey, sounds.wav());
    playUnlockToTheEnd();
    playUnlockToTheEnd();
    // Two plays but one check: the good result of the first was kept for the second.
    EXPECT_EQ(playback.readsAsked, 1);
    // Another file is asked about at its first play; a file that failed is asked again each time.
    defaults.setValue(unlockPathKey, sounds.text());
    playUnlockToTheEnd();
    playUnlockToTheEnd();
    // One check for the WAV and two for the text file, as a refusal is not remembered. A file that
    // has been repaired is therefore picked up at its next play.
    EXPECT_EQ(playback.readsAsked, 3);
    EXPECT_EQ(playback.played.last(), builtIn("Larkspire_unlock.wav"));
}

// The page's check with the real decoder of the sound module: good files are
// stored, anything else is refused with the stored path kept, and nothing hangs.
TEST(LockScreenSoundChooserTest, AChosenFileIsStoredOnlyWhenTheModuleDecodesIt)
{
    const testing::SoundFixtures sounds;
    ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
    testing::InMemoryUserDefaults defaults;
    LockScreenFeatureSettingsStore settings(defaults);
    OnDemandSoundFilePlayback playback(QStringLiteral(LARKSPIRE_SOUND_MODULE));
    ASSERT_TRUE(playback.canPlaySounds());
    // No dialog is opened in this test; the paths are handed to chose() as if one had returned
    // them.
    InactiveOpenFileChooser files;
    LockScreenSoundChooser chooser(settings, playback, files);
    QSignalSpy failed(&chooser, &LockScreenSoundChooser::selectionFailed);
    QSignalSpy succeeded(&chooser, &LockScreenSoundChooser::selectionSucceeded);

    // Waits for either signal, so a wrong answer shows up in the checks and not as a timeout. The
    // spies have to be cleared between two choices, or an old signal would count as the new
    // answer.
    const auto answered = [&] { return QTest::qWaitFor([&] { return failed.count() + succeeded.count() > 0; }, 5000); };
    chooser.chose(LockScreenCustomSoundKind::lock, sounds.wav());
    ASSERT_TRUE(answered());
    EXPECT_EQ(settings.customLockSoundPath.value(), sounds.wav());
    EXPECT_EQ(succeeded.count(), 1);
    succeeded.clear();
    for (const QString& refused : {sounds.truncatedWav(), sounds.text(), sounds.fifo(), sounds.folder()}) {
        chooser.chose(LockScreenCustomSoundKind::lock, refused);
        ASSERT_TRUE(answered()) << refused.toStdString();
        EXPECT_EQ(failed.count(), 1) << refused.toStdString();
        // The signal carries the kind as text, the same word that hasCustomSound() and
        // resetToBuiltIn() take.
        EXPECT_EQ(failed.last().value(0).toString(), QStringLiteral("lock"));
        EXPECT_EQ(settings.customLockSoundPath.value(), sounds.wav()) << refused.toStdString();
        failed.clear();
    }

    chooser.chose(LockScreenCustomSoundKind::unlock, sounds.ogg());
    ASSERT_TRUE(answered());
    EXPECT_EQ(settings.customUnlockSoundPath.value(), sounds.ogg());
    EXPECT_TRUE(chooser.hasCustomSound(QStringLiteral("unlock")));
    // Just the file name without its folder.
    EXPECT_EQ(chooser.customSoundFileName(QStringLiteral("unlock")), QStringLiteral("chime.ogg"));
    chooser.resetToBuiltIn(QStringLiteral("unlock"));
    // Going back to the built-in sound means storing an empty path, which the player treats as no
    // custom sound.
    EXPECT_EQ(settings.customUnlockSoundPath.value(), QString());
    EXPECT_FALSE(chooser.hasCustomSound(QStringLiteral("unlock")));

    // Set past the chooser's check, which gives the same state as a file deleted after it was
    // chosen. The choice then still counts as set but not as available.
    settings.customLockSoundPath.set(sounds.missing());
    EXPECT_TRUE(chooser.hasCustomSound(QStringLiteral("lock")));
    EXPECT_FALSE(chooser.isCustomSoundAvailable(QStringLiteral("lock")));
    // The dialog offers the audio types the MIME database knows.
    EXPECT_TRUE(LockScreenSoundChooser::audioNameFilters().value(0).contains(QStringLiteral("*.ogg")));
}

// A lock service the test reports through.
class ReportingLockService final : public LockScreenMonitoring {
public:
    void startMonitoring() override { }
    void stopMonitoring() override { }
    // Starting and stopping do nothing above, so this is the only source of reports.
    void report(bool locked) { Q_EMIT lockStateChanged(locked); }
};

// Plays nothing and keeps the files asked for; the sound module's decoder checks them.
class DecodingRecordingPlayback final : public SoundFilePlayback {
public:
    bool canPlaySounds() const override { return module.canPlaySounds(); }
    void play(const QString& file) override { played.append(file); }
    void checkReadable(const QString& file, QObject* context, std::function<void(bool)> done) const override
    {
        // The callback goes to the real decoder, so its answer comes as late as it does in the
        // program, while play() stays a mere record.
        module.checkReadable(file, context, std::move(done));
    }

    OnDemandSoundFilePlayback module {QStringLiteral(LARKSPIRE_SOUND_MODULE)};
    QStringList played;
};

// Each lock reaches the manager several times; the reports and an unlock
// queued behind the first lock run while its new sound file is checked.
TEST(LockScreenSoundCheckTest, ReportsDuringTheChecksPlayEachSoundOnceInTurnAndTheUnlockHolds)
{
    const testing::SoundFixtures sounds;
    ASSERT_TRUE(sounds.isReady()) << "sox did not make the fixtures";
    testing::InMemoryUserDefaults defaults;
    defaults.setValue(lockPathKey, sounds.wav());
    defaults.setValue(unlockPathKey, sounds.ogg());
    DecodingRecordingPlayback playback;
    ASSERT_TRUE(playback.canPlaySounds());
    LockScreenSoundPlayer player(playback, defaults, QStringLiteral(LARKSPIRE_LOCK_SOUNDS_FOLDER));
    ReportingLockService service;
    EventLoopScheduler scheduler;
    // The 0.05 s is the time an unlock takes to settle, kept short so that the test does not wait
    // long. The manager is declared after everything it uses, so it is destroyed first.
    LockScreenManager manager(service, scheduler, defaults, 0.05);
    manager.setSoundPlayer(&player);
    manager.startMonitoring();
    std::vector<bool> published;
    QObject::connect(
        &manager, &LockScreenManager::isLockedChanged, &manager, [&] { published.push_back(manager.isLocked()); });

    // All four reports are made before the event loop runs again, so the repeats and the unlock
    // are already waiting when the first file is checked. Two published changes and two sounds
    // must come of them.
    for (const bool locked : {true, true, true, false}) {
        service.report(locked);
    }
    // Waiting for the second sound alone would be too early, as the stopped event checked below
    // comes when the unlock has settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback.played.size() == 2 && manager.isLockIdle(); }, 10000));
    EXPECT_EQ(playback.played, (QStringList {sounds.wav(), sounds.ogg()})) << "each once, the lock's first";
    EXPECT_EQ(published, (std::vector<bool> {true, false}));
    EXPECT_FALSE(manager.isLocked());
    EXPECT_EQ(manager.event.value(), LockScreenEvent::stopped);
}

} // namespace
} // namespace larkspire
