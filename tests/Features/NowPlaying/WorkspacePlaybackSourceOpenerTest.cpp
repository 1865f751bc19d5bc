/*
 * Checks how the opener chooses between raising a running player's window and opening its desktop
 * entry. Two recorders take the place of the launcher and the window system, and a plain function
 * decides which processes count as running. Each test makes its open() calls and then compares
 * both recorders' logs, so a call to the wrong one shows as well as a missing call.
 */
#include "Features/NowPlaying/WorkspacePlaybackSourceOpener.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

class RecordingActivator final : public ApplicationActivator {
public:
    // Logs the id before looking it up, so an attempt with an id that is not installed shows in
    // the list too.
    bool openOrActivate(const QString& desktopFileId) override
    {
        opened.append(desktopFileId);
        return installed.contains(desktopFileId);
    }
    QStringList installed;
    QStringList opened;
};

class RecordingWindows final : public ProcessWindowActivator {
public:
    bool activateWindowOf(qint64 processId) override
    {
        activated.push_back(processId);
        return processId != windowless;
    }
    std::vector<qint64> activated;
    // Stays 0 unless a test sets it; no process that counts as running here has that id, so every
    // window comes forward by default.
    qint64 windowless = 0;
};

// Processes 7 to 9 run; others do not.
bool runsSevenToNine(qint64 processId)
{
    return processId >= 7 && processId <= 9;
}

TEST(WorkspacePlaybackSourceOpener, opensThePlayingApplicationByItsDesktopEntryWhenItsProcessDoesNotRun)
{
    RecordingActivator activator;
    activator.installed = {u"spotify"_s, u"youtube-music"_s, u"mpv"_s};
    RecordingWindows windows;
    WorkspacePlaybackSourceOpener opener(activator, windows, runsSevenToNine);
    // Processes 70 and 80 lie outside 7 to 9 and count as ended, so the desktop entry is used. In
    // the second call the id in the second field, spaces trimmed, decides instead of "helper". The
    // last call has a blank id and no process, and opens nothing.
    opener.open({u"com.spotify.client"_s, std::nullopt, 70, std::nullopt, std::nullopt});
    opener.open({u"helper"_s, u" com.github.th-ch.youtube-music "_s, 80, std::nullopt, std::nullopt});
    opener.open({u"mpv"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    opener.open({u"  "_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(activator.opened, (QStringList {u"spotify"_s, u"youtube-music"_s, u"mpv"_s}));
    EXPECT_TRUE(windows.activated.empty());
}

TEST(WorkspacePlaybackSourceOpener, aRunningPlayerIsBroughtForwardByItsWindowAndNeverStartedAgain)
{
    RecordingActivator activator;
    activator.installed = {u"mpv"_s, u"spotify"_s};
    RecordingWindows windows;
    windows.windowless = 9;
    WorkspacePlaybackSourceOpener opener(activator, windows, runsSevenToNine);
    opener.open({u"com.spotify.client"_s, std::nullopt, 7, std::nullopt, std::nullopt});
    // A blank id does not matter while the process runs: the window is found by process id alone.
    opener.open({u"  "_s, std::nullopt, 8, std::nullopt, std::nullopt});
    // A player without a window: nothing comes forward and nothing starts.
    opener.open({u"mpv"_s, std::nullopt, 9, std::nullopt, std::nullopt});
    // mpv is installed, yet the failed window activation for process 9 does not fall back to
    // starting it.
    EXPECT_TRUE(activator.opened.isEmpty());
    EXPECT_EQ(windows.activated, (std::vector<qint64> {7, 8, 9}));
}

TEST(WorkspacePlaybackSourceOpener, tellsARunningProcessByItsId)
{
    EXPECT_TRUE(WorkspacePlaybackSourceOpener::isProcessRunning(QCoreApplication::applicationPid()));
    EXPECT_FALSE(WorkspacePlaybackSourceOpener::isProcessRunning(0));
    EXPECT_FALSE(WorkspacePlaybackSourceOpener::isProcessRunning(-1));
    // The low 32 bits of 2^40 are all zero, so a check that narrowed the id to 32 bits would ask
    // about process 0 instead.
    EXPECT_FALSE(WorkspacePlaybackSourceOpener::isProcessRunning(qint64(1) << 40));
}

} // namespace
} // namespace larkspire
