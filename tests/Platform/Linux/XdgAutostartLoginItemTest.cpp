/*
 * Exercises the login item that starts the program through an XDG autostart entry. A shared table
 * of awkward paths is checked three ways: against the expected Exec text, by parsing the entry
 * back, and with the external desktop-file-validate tool. The remaining tests register and
 * unregister an item inside a temporary folder and look at the entry, its icons and the
 * permissions, including when a folder cannot be created. The last two change XDG environment
 * variables for the whole process and put them back before they end.
 */
#include "Platform/Linux/XdgAutostartLoginItem.h"
#include "Platform/Linux/DesktopEntry.h"
#include "Support/FileModes.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using larkspire::LoginItemService;
using larkspire::XdgAutostartLoginItem;
using larkspire::testing::modeOf;
using larkspire::testing::ScopedUmask;
using larkspire::testing::TemporaryFolder;

namespace {

struct AutostartExecCase {
    const char* name;
    QString path;
    QString exec;
};

const std::vector<AutostartExecCase>& execCases()
{
    static const std::vector<AutostartExecCase> cases {
        {"plain", QStringLiteral("/usr/bin/larkspire"), QStringLiteral(R"("/usr/bin/larkspire")")},
        {"space", QStringLiteral("/opt/My Apps/larkspire"), QStringLiteral(R"("/opt/My Apps/larkspire")")},
        {"double quote", QStringLiteral(R"(/opt/a"b/larkspire)"), QStringLiteral(R"("/opt/a\\"b/larkspire")")},
        {"dollar and backtick", QStringLiteral("/opt/$HOME`x`/larkspire"),
            QStringLiteral(R"("/opt/\\$HOME\\`x\\`/larkspire")")},
        {"backslash", QStringLiteral(R"(/opt/a\b/larkspire)"), QStringLiteral(R"("/opt/a\\\\b/larkspire")")},
        {"percent", QStringLiteral("/opt/100%/larkspire"), QStringLiteral(R"("/opt/100%%/larkspire")")},
        {"shell characters", QStringLiteral("/opt/a;b&c|d'e(f)<g>*?#~/larkspire"),
            QStringLiteral(R"("/opt/a;b&c|d'e(f)<g>*?#~/larkspire")")},
    };
    return cases;
}

// Pictures of two sizes, written into `folder`, and a login item that keeps
// its entry and its icon theme there too.
XdgAutostartLoginItem::Icon iconIn(const TemporaryFolder& folder)
{
    XdgAutostartLoginItem::Icon icon {QStringLiteral("larkspire"), {}};
    for (const int size : {16, 48}) {
        QImage picture(size, size, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it is filled before being saved.
        picture.fill(Qt::darkMagenta);
        const QString file = folder.file(QStringLiteral("picture-%1.png").arg(size));
        picture.save(file);
        icon.pictures.append({size, file});
    }
    return icon;
}

// The default autostart folder is two levels deep and neither level exists yet, so registering has
// to create both. Icons go under data/icons, apart from the entry, which lets a test block one
// without the other.
XdgAutostartLoginItem itemIn(const TemporaryFolder& folder, const QString& executable = u"/usr/bin/larkspire"_s,
    const QString& autostart = u"config/autostart"_s)
{
    return XdgAutostartLoginItem(
        executable, iconIn(folder), folder.file(autostart), folder.file(QStringLiteral("data/icons")));
}

// Passes only on a normal exit with code 0 and no output. The channels are merged so that a mere
// warning, on either stream, counts as a failure and reaches the caller through output.
bool validates(const QString& file, QString* output)
{
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(QStringLiteral("desktop-file-validate"), {file});
    validator.waitForFinished();
    *output = QString::fromUtf8(validator.readAll());
    return validator.exitStatus() == QProcess::NormalExit && validator.exitCode() == 0 && output->trimmed().isEmpty();
}

} // namespace

TEST(XdgAutostartLoginItemTest, ExecQuotesEveryPathAsTheDesktopEntryRulesAsk)
{
    for (const AutostartExecCase& c : execCases()) {
        EXPECT_EQ(XdgAutostartLoginItem::execValue(c.path), c.exec) << c.name;
    }
}

// Writes each path into an entry and parses it back. The result must be a list of exactly one
// argument equal to the path: a space must not split it, and %% must turn back into a single %.
TEST(XdgAutostartLoginItemTest, EveryPathReadsBackFromTheWrittenEntry)
{
    for (const AutostartExecCase& c : execCases()) {
        const auto entry = larkspire::DesktopEntry::parse(
            XdgAutostartLoginItem::desktopEntry(c.path, QStringLiteral("larkspire")).toUtf8());
        ASSERT_TRUE(entry.has_value()) << c.name;
        EXPECT_EQ(larkspire::DesktopEntry::execArguments(entry->exec), QStringList {c.path}) << c.name;
    }
}

TEST(XdgAutostartLoginItemTest, OnlyTheUserCanChangeTheEntryUnderAnyUmask)
{
    // With a umask of 0 nothing is masked off, so files and folders made with the usual defaults
    // would be open to everyone. The modes below can then only come from the item itself.
    const ScopedUmask permissive(0);
    TemporaryFolder folder;
    XdgAutostartLoginItem item = itemIn(folder);
    ASSERT_EQ(item.registerLoginItem(), QString());
    EXPECT_EQ(modeOf(item.entryPath()), mode_t(0600));
    EXPECT_EQ(modeOf(folder.file(QStringLiteral("config/autostart"))), mode_t(0700));
    // The parent is created along with the autostart folder and must be just as private.
    EXPECT_EQ(modeOf(folder.file(QStringLiteral("config"))), mode_t(0700));
}

TEST(XdgAutostartLoginItemTest, WrittenEntriesPassTheDesktopFileValidator)
{
    // Has to hold before the loop, because validates() looks only at exit state and output, which
    // say nothing about a validator that never ran.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
        << "desktop-file-validate is missing (desktop-file-utils)";
    for (const AutostartExecCase& c : execCases()) {
        // A new folder for each case, so no entry is left over from the path before.
        TemporaryFolder folder;
        XdgAutostartLoginItem item = itemIn(folder, c.path, QStringLiteral("autostart"));
        ASSERT_EQ(item.registerLoginItem(), QString()) << c.name;
        QString output;
        EXPECT_TRUE(validates(item.entryPath(), &output)) << c.name << ": " << output.toStdString();
    }
}

TEST(XdgAutostartLoginItemTest, RegisterWritesTheEntryAndUnregisterRemovesIt)
{
    TemporaryFolder folder;
    XdgAutostartLoginItem item = itemIn(folder);
    EXPECT_EQ(item.status(), LoginItemService::Status::notRegistered);
    // An empty string means success; a failure returns a message instead.
    EXPECT_EQ(item.unregisterLoginItem(), QString()); // nothing there: nothing to do
    ASSERT_EQ(item.registerLoginItem(), QString());
    EXPECT_EQ(item.status(), LoginItemService::Status::enabled);
    ASSERT_EQ(item.registerLoginItem(), QString()); // again: replaced, not appended
    QFile entry(item.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // Compares the whole text, so a second registration that appended to the first would show up
    // here.
    EXPECT_EQ(QString::fromUtf8(entry.readAll()),
        XdgAutostartLoginItem::desktopEntry(QStringLiteral("/usr/bin/larkspire"), QStringLiteral("larkspire")));
    entry.close();
    EXPECT_EQ(item.unregisterLoginItem(), QString());
    EXPECT_EQ(item.status(), LoginItemService::Status::notRegistered);
    EXPECT_FALSE(QFile::exists(item.entryPath()));
}

TEST(XdgAutostartLoginItemTest, TheEntryNamesAnIconItsThemeHoldsUntilItIsUnregistered)
{
    TemporaryFolder folder;
    XdgAutostartLoginItem item = itemIn(folder);
    ASSERT_EQ(item.registerLoginItem(), QString());
    const auto entry = larkspire::DesktopEntry::load(item.entryPath());
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->icon, QStringLiteral("larkspire"));
    for (const int size : {16, 48}) {
        // Where the icon theme rules look a hicolor application icon up.
        const QString path = folder.file(QStringLiteral("data/icons/hicolor/%1x%1/apps/larkspire.png").arg(size));
        // Both %1 markers take the same number, so size 16 gives hicolor/16x16/apps/larkspire.png.
        EXPECT_EQ(item.iconPath(size), path);
        // Loading the picture shows that it decodes, not just that a file exists; a missing or
        // broken one would have size 0x0.
        EXPECT_EQ(QImage(path).size(), QSize(size, size)) << size;
    }
    ASSERT_EQ(item.unregisterLoginItem(), QString());
    EXPECT_FALSE(QFile::exists(item.iconPath(16)));
    EXPECT_FALSE(QFile::exists(item.iconPath(48)));
}

TEST(XdgAutostartLoginItemTest, AnIconThatCannotBeWrittenLeavesTheEntryWorking)
{
    TemporaryFolder folder;
    // A regular file in the way stops data/icons from being created even when the tests run as
    // root, which permission bits would not.
    QFile blocker(folder.file(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the data folder should be
    blocker.close();
    XdgAutostartLoginItem item = itemIn(folder);
    // Icons are optional: their failure is not reported, and the entry in config/autostart is
    // still written.
    EXPECT_EQ(item.registerLoginItem(), QString());
    EXPECT_EQ(item.status(), LoginItemService::Status::enabled);
    EXPECT_FALSE(QFile::exists(item.iconPath(16)));
}

TEST(XdgAutostartLoginItemTest, AFolderThatCannotBeCreatedIsReportedAsAFailure)
{
    TemporaryFolder folder;
    QFile blocker(folder.file(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // Built directly because the autostart folder must be the blocking file's own path. Unlike a
    // lost icon, a lost entry means that registering failed, so a message is expected.
    XdgAutostartLoginItem item(
        QStringLiteral("/usr/bin/larkspire"), iconIn(folder), blocker.fileName(), folder.file(QStringLiteral("icons")));
    EXPECT_FALSE(item.registerLoginItem().isEmpty());
    EXPECT_EQ(item.status(), LoginItemService::Status::notRegistered);
}

TEST(XdgAutostartLoginItemTest, TheFolderFollowsAnAbsoluteXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
    // was set is kept separately.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/larkspire-config");
    EXPECT_EQ(XdgAutostartLoginItem::defaultAutostartFolder(), QStringLiteral("/tmp/larkspire-config/autostart"));
    // The base directory rules say to ignore relative values, so this must give the same folder as
    // an unset variable.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(XdgAutostartLoginItem::defaultAutostartFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(XdgAutostartLoginItem::defaultAutostartFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
    // The variable is already unset at this point, so only a value that existed before needs
    // restoring. The checks above are EXPECTs, which let the test run on to here after a failure.
    if (wasSet) {
        qputenv("XDG_CONFIG_HOME", saved);
    }
}

TEST(XdgAutostartLoginItemTest, TheIconThemesFollowAnAbsoluteXdgDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/larkspire-data");
    EXPECT_EQ(XdgAutostartLoginItem::defaultIconThemesFolder(), QStringLiteral("/tmp/larkspire-data/icons"));
    qputenv("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(
        XdgAutostartLoginItem::defaultIconThemesFolder(), QDir::homePath() + QStringLiteral("/.local/share/icons"));
    // The relative value is still in place here, so a variable that was unset at the start has to
    // be removed again.
    if (wasSet) {
        qputenv("XDG_DATA_HOME", saved);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
}
