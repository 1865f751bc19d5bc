#include "Features/NowPlaying/WorkspacePlaybackSourceOpener.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace larkspire {
namespace {

class RecordingActivator final : public ApplicationActivator {
public:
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
        return true;
    }
    std::vector<qint64> activated;
};

TEST(WorkspacePlaybackSourceOpener, opensThePlayingApplicationByItsDesktopEntry)
{
    RecordingActivator activator;
    activator.installed = {u"spotify"_qs, u"youtube-music"_qs, u"mpv"_qs};
    RecordingWindows windows;
    WorkspacePlaybackSourceOpener opener(activator, windows);
    opener.open({u"com.spotify.client"_qs, std::nullopt, 7});
    opener.open({u"helper"_qs, u" com.github.th-ch.youtube-music "_qs, 8});
    opener.open({u"mpv"_qs, std::nullopt, std::nullopt});
    EXPECT_EQ(activator.opened, (QStringList {u"spotify"_qs, u"youtube-music"_qs, u"mpv"_qs}));
    EXPECT_TRUE(windows.activated.empty());
}

TEST(WorkspacePlaybackSourceOpener, withoutAnEntryThatOpensThePlayingProcessIsBroughtForward)
{
    RecordingActivator activator;
    RecordingWindows windows;
    WorkspacePlaybackSourceOpener opener(activator, windows);
    opener.open({u"org.example.Gone"_qs, std::nullopt, 7});
    opener.open({u"  "_qs, std::nullopt, 9});
    opener.open({u"  "_qs, std::nullopt, std::nullopt});
    EXPECT_EQ(activator.opened, (QStringList {u"org.example.Gone"_qs}));
    EXPECT_EQ(windows.activated, (std::vector<qint64> {7, 9}));
}

} // namespace
} // namespace larkspire
