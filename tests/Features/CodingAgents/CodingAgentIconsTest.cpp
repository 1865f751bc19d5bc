/*
 * Runs the icon lookup against real desktop entries written to a temporary data folder. The
 * application list wraps the XDG lookup and notes each id asked for, so the tests can tell both
 * which icon was chosen and whether a later call was answered without a new lookup. Entries have
 * to be written before the first request for an agent, because its answer is then kept.
 */
#include "Features/CodingAgents/CodingAgentIcons.h"
#include "Platform/Linux/XdgInstalledApplications.h"

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// Installed applications of a private data folder, with their lookups counted.
class CountedApplications final : public InstalledApplications {
public:
    explicit CountedApplications(const QString& dataFolder) : xdg_(XdgApplicationLocator({dataFolder})) { }
    // The interface makes the lookup const, which is why the list of asked ids is mutable.
    std::optional<InstalledApplication> find(const QString& id) const override
    {
        asked.append(id);
        return xdg_.find(id);
    }
    mutable QStringList asked;

private:
    XdgInstalledApplications xdg_;
};

// A failed open ends only this helper, not the calling test. The file is flushed and closed when
// the entry goes out of scope, so the lookup reads it complete.
void iconsDesktopEntry(const QString& dataFolder, const QString& id, const QString& icon)
{
    QDir().mkpath(dataFolder + QStringLiteral("/applications"));
    QFile entry(dataFolder + QStringLiteral("/applications/") + id + QStringLiteral(".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write(
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\nIcon=%2\n").arg(id, icon).toUtf8());
}

TEST(CodingAgentIconsTest, TheFirstInstalledApplicationLendsItsIconOncePerAgent)
{
    testing::TemporaryFolder data;
    iconsDesktopEntry(data.path(), QStringLiteral("com.openai.chat"), QStringLiteral("chat-app"));
    // An absolute path as the icon has to come back as a file URL, while the bare theme name above
    // goes through the themeIcon image provider.
    iconsDesktopEntry(
        data.path(), QStringLiteral("com.anthropic.claude-code-url-handler"), data.file(QStringLiteral("claude.png")));
    CountedApplications applications(data.path());
    const CodingAgentIcons icons(applications);

    EXPECT_EQ(icons.iconSource(AIUsageTool::codex), QStringLiteral("image://themeIcon/chat-app"));
    // The order shows the preference: the first id has no entry here, so the second is asked and
    // lends its icon.
    EXPECT_EQ(applications.asked, (QStringList {"com.openai.codex", "com.openai.chat"}));
    EXPECT_EQ(icons.iconSource(AIUsageTool::claudeCode),
        QUrl::fromLocalFile(data.file(QStringLiteral("claude.png"))).toString());
    const qsizetype lookups = applications.asked.size();
    icons.iconSource(AIUsageTool::codex);
    icons.iconSource(AIUsageTool::claudeCode);
    EXPECT_EQ(applications.asked.size(), lookups);

    // Nothing installed: no icon, and that is kept too.
    testing::TemporaryFolder empty;
    CountedApplications none(empty.path());
    const CodingAgentIcons noIcons(none);
    EXPECT_TRUE(noIcons.iconSource(AIUsageTool::claudeCode).isEmpty());
    EXPECT_TRUE(noIcons.iconSource(AIUsageTool::claudeCode).isEmpty());
    // Both lookups belong to the first call, which tries two ids in vain; the second call adds
    // none.
    EXPECT_EQ(none.asked.size(), 2);
}

} // namespace
} // namespace larkspire
