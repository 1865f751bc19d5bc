#include "Features/NowPlaying/WorkspacePlaybackSourceOpener.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

class RecordingActivator final : public ApplicationActivator {
public:
    bool openOrActivate(const QString& desktopFileId) override
    {
        opened.append(desktopFileId);
        return true;
    }
    QStringList opened;
};

TEST(WorkspacePlaybackSourceOpener, opensThePlayingApplicationByItsDesktopEntry)
{
    RecordingActivator activator;
    WorkspacePlaybackSourceOpener opener(activator);
    opener.open({u"com.spotify.client"_qs, std::nullopt, 7});
    opener.open({u"helper"_qs, u" com.github.th-ch.youtube-music "_qs, 8});
    opener.open({u"mpv"_qs, std::nullopt, std::nullopt});
    opener.open({u"  "_qs, std::nullopt, 9});
    EXPECT_EQ(activator.opened, (QStringList {u"spotify"_qs, u"youtube-music"_qs, u"mpv"_qs}));
}

} // namespace
} // namespace larkspire
