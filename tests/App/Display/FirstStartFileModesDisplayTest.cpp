// The program's first start as a user whose umask is 000: nothing the
// process makes, Qt's own caches included, may be writable by anyone else.

#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/stat.h>

namespace larkspire {
namespace {

// Every file, folder and socket under `root` that group or others may write.
QStringList writableByOthers(const QString& root)
{
    QStringList found;
    QDirIterator entries(
        root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        struct stat status {};
        // A symbolic link's own bits are always 0777 and grant nothing.
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISLNK(status.st_mode)
            && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            found.append(QStringLiteral("%1 (%2)").arg(path).arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')));
        }
    }
    return found;
}

// The .qsb files Qt's shader cache holds under the cache folder.
QStringList shaderCacheFiles(const QString& cacheFolder)
{
    QStringList found;
    QDirIterator entries(cacheFolder, {QStringLiteral("*.qsb")}, QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (path.contains(u"_qt_QGfxShaderBuilder_")) {
            found.append(path);
        }
    }
    return found;
}

// What the program has said so far, its start-up marks among it.
QByteArray outputOf(const QString& file)
{
    QFile output(file);
    return output.open(QIODevice::ReadOnly) ? output.readAll() : QByteArray();
}

TEST(FirstStartFileModesDisplayTest, UnderUmask000NothingTheProgramMakesIsWritableByOthers)
{
    ASSERT_TRUE(testing::TestDisplay::isAvailable()) << testing::TestDisplay::missingReason();
    // Where an earlier test left the pointer, the notch could be hovered (its
    // home pages open over the walk-through until the pointer leaves) or the
    // menu bar count as revealed (which hides it): either way its first step,
    // whose glow makes Qt's shader cache, would not be drawn.
    ASSERT_TRUE(testing::TestDisplay::run(
        QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("700")}));
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    testing::TemporaryFolder folder;
    // Outside the folder checked: the test makes this file, not the program.
    testing::TemporaryFolder logs;
    const QString output = logs.file(QStringLiteral("output.txt"));
    const QString cache = folder.file(QStringLiteral("cache"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LARKSPIRE_UNIT_TESTS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.file(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.file(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("larkspire.app.startup.info=true"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(output);
    program.setChildProcessModifier([] { ::umask(0); });
    program.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());

    // Start-up has made the settings, the login item, the database and the
    // lock once the feature monitors start, after the first frame. The
    // walk-through's first step follows a second later: making it fills Qt's
    // shader cache (its glow's shaders) and Mesa's. The bounds only end a
    // failing test: a first start under the sanitizers on a loaded machine
    // took over 20 s to draw.
    EXPECT_TRUE(testing::TestDisplay::waitUntil(
        [&] { return outputOf(output).contains(" feature monitors started\n"); }, 60000));
    EXPECT_TRUE(testing::TestDisplay::waitUntil([&] { return !shaderCacheFiles(cache).isEmpty(); }, 60000))
        << "the walk-through's first step was not drawn";
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        ADD_FAILURE() << "the program did not end within 10 s of SIGTERM";
        program.kill();
        program.waitForFinished(10000);
    }

    EXPECT_EQ(writableByOthers(folder.path()), QStringList());
    if (HasFailure()) {
        std::cerr << "The program's output:\n" << outputOf(output).toStdString();
    }
}

} // namespace
} // namespace larkspire
