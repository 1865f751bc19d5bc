/*
 * Checks the pieces that detection builds on without running a monitor: free file names, decoding
 * and judging pictures, finding the capture folders, and overriding the desktop's own screenshot
 * settings. Pictures and folders are real files in temporary places, while the defaults are kept
 * in memory. For the override, a fake holds the desktop's settings in plain fields, so a test can
 * change them as the user would. A second override object built on the same fake and defaults
 * plays the next launch of the program.
 */
#include "Features/Screenshot/ScreenshotFileNaming.h"
#include "Features/Screenshot/ScreenshotFolders.h"
#include "Features/Screenshot/ScreenshotImages.h"
#include "Features/Screenshot/ScreenshotSystemOverride.h"
#include "Shared/Runtime/ImageDecodeLimits.h"
#include "Support/InMemoryUserDefaults.h"

#include "ScreenshotTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <unistd.h>

namespace larkspire {
namespace {

using testing::InMemoryUserDefaults;
using testing::ScratchHome;

// Creates an empty file, which is enough to take a name. ASSERT_TRUE needs a function that returns
// void and leaves only this helper, so the calling test goes on after a failure.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ScreenshotFileNamingTest, TakenNamesGetTheFirstFreeCounterBeforeTheLastExtension)
{
    testing::TemporaryFolder folder;
    struct Case {
        QString desired;
        QStringList taken;
        QString expected;
    };
    // The counter goes up until a name is free: with "Shot.png" and "Shot (1).png" taken, the
    // result is "Shot (2).png". Only the last dot starts the extension, so "clip.tar.gz" becomes
    // "clip.tar (1).gz", and a name without a dot gets the counter at its end.
    const QList<Case> cases {
        {QStringLiteral("Shot.png"), {}, QStringLiteral("Shot.png")},
        {QStringLiteral("Shot.png"), {QStringLiteral("Shot.png")}, QStringLiteral("Shot (1).png")},
        {QStringLiteral("Shot.png"), {QStringLiteral("Shot.png"), QStringLiteral("Shot (1).png")},
            QStringLiteral("Shot (2).png")},
        {QStringLiteral("Notes"), {QStringLiteral("Notes")}, QStringLiteral("Notes (1)")},
        {QStringLiteral("clip.tar.gz"), {QStringLiteral("clip.tar.gz")}, QStringLiteral("clip.tar (1).gz")},
    };
    for (const Case& test : cases) {
        // A folder for each case, so that files of one case do not take names in the next.
        testing::TemporaryFolder place;
        for (const QString& name : test.taken) {
            touch(place.file(name));
        }
        EXPECT_EQ(ScreenshotFileNaming::uniquePath(place.file(test.desired)), place.file(test.expected))
            << test.desired.toStdString();
    }
    // A folder takes its name too.
    QDir().mkpath(folder.file(QStringLiteral("Shot.png")));
    EXPECT_EQ(ScreenshotFileNaming::uniquePath(folder.file(QStringLiteral("Shot.png"))),
        folder.file(QStringLiteral("Shot (1).png")));
}

TEST(ScreenshotImagesTest, BadPicturesFailTheTestsBeforeAnyCaptureIsMade)
{
    testing::TemporaryFolder folder;
    const QString tiny = folder.file(QStringLiteral("tiny.png"));
    const QString narrow = folder.file(QStringLiteral("narrow.png"));
    const QString clear = folder.file(QStringLiteral("clear.png"));
    const QString square = folder.file(QStringLiteral("square.png"));
    ASSERT_TRUE(testing::magick({QStringLiteral("-size"), QStringLiteral("1x1"), QStringLiteral("xc:red")}, tiny));
    ASSERT_TRUE(testing::magick({QStringLiteral("-size"), QStringLiteral("23x500"), QStringLiteral("xc:red")}, narrow));
    ASSERT_TRUE(
        testing::magick({QStringLiteral("-size"), QStringLiteral("100x100"), QStringLiteral("xc:none")}, clear));
    ASSERT_TRUE(testing::magick({QStringLiteral("-size"), QStringLiteral("24x24"), QStringLiteral("xc:red")}, square));

    // There are two tests of different strictness. The 1x1 picture already fails the looser one;
    // the narrow and the clear picture pass it and fail only the stricter one.
    EXPECT_FALSE(ScreenshotImages::isValidPreviewImage(ScreenshotImages::read(tiny)));
    const QImage narrowImage = ScreenshotImages::read(narrow);
    EXPECT_TRUE(ScreenshotImages::isValidPreviewImage(narrowImage));
    // A width of 23 fails however tall the picture is, while the 24x24 square below passes, so the
    // smallest accepted side is 24.
    EXPECT_FALSE(ScreenshotImages::isMeaningfulImage(narrowImage));
    const QImage clearImage = ScreenshotImages::read(clear);
    EXPECT_TRUE(ScreenshotImages::isValidPreviewImage(clearImage));
    // At 100x100 the size is no obstacle; the picture is turned down because it is fully
    // transparent.
    EXPECT_FALSE(ScreenshotImages::isMeaningfulImage(clearImage));
    EXPECT_TRUE(ScreenshotImages::isMeaningfulImage(ScreenshotImages::read(square)));

    // Cut short: nothing decodes.
    const QString whole = folder.file(QStringLiteral("whole.png"));
    ASSERT_TRUE(testing::opaquePicture(whole));
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    QFile truncated(folder.file(QStringLiteral("truncated.png")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // The first third lacks the end of the pixel data. The read has to give a null picture, not
    // one that is filled only in part.
    truncated.write(bytes.left(bytes.size() / 3));
    truncated.close();
    EXPECT_TRUE(ScreenshotImages::read(truncated.fileName()).isNull());

    // A header that claims 60000 by 60000 pixels is refused before its pixels are read.
    QByteArray huge = bytes;
    const qsizetype ihdr = huge.indexOf("IHDR");
    // `indexOf` gives -1 when nothing is found, and the offsets below would then overwrite the
    // wrong bytes.
    ASSERT_GT(ihdr, 0);
    // PNG stores width and height as four bytes each, highest first: 0xEA60 is 234 * 256 + 96 =
    // 60000. They follow the four letters of the chunk name, hence the offsets 4 and 8. The casts
    // are needed because 0xEA does not fit a signed char inside braces.
    const char side[4] = {0, 0, char(0xEA), char(0x60)};
    huge.replace(ihdr + 4, 4, side, 4);
    huge.replace(ihdr + 8, 4, side, 4);
    EXPECT_TRUE(ScreenshotImages::decode(huge, "png").isNull());
    // Qt keeps one allocation limit for the whole process, in megabytes, so it also applies to
    // pictures read elsewhere in the program.
    EXPECT_EQ(QImageReader::allocationLimit(), ImageDecodeLimits::processMegabytes);
}

TEST(ScreenshotImagesTest, PicturesOfEveryKindAndSizeDecodeAsQtItselfDecodesThem)
{
    // Big ones go into memory of their own; what comes out must not differ.
    testing::TemporaryFolder folder;
    struct Case {
        QString name;
        QStringList arguments;
    };
    // The kinds lead to different pixel layouts: opaque, with alpha, with a color table, with 16
    // bits per channel, and JPEG. At four bytes per pixel, 2400x1500 comes to 14.4 million bytes,
    // while the 64x48 picture stands for the small ones.
    const QList<Case> cases {
        {QStringLiteral("opaque.png"),
            {QStringLiteral("-size"), QStringLiteral("2400x1500"), QStringLiteral("gradient:red-blue")}},
        {QStringLiteral("translucent.png"),
            {QStringLiteral("-size"), QStringLiteral("2400x1500"), QStringLiteral("gradient:red-none")}},
        {QStringLiteral("palette.png"),
            {QStringLiteral("-size"), QStringLiteral("2400x1500"), QStringLiteral("gradient:red-blue"),
                QStringLiteral("-colors"), QStringLiteral("16"), QStringLiteral("-define"),
                QStringLiteral("png:color-type=3")}},
        {QStringLiteral("deep.png"),
            {QStringLiteral("-size"), QStringLiteral("1200x900"), QStringLiteral("gradient:red-blue"),
                QStringLiteral("-depth"), QStringLiteral("16")}},
        {QStringLiteral("photo.jpg"),
            {QStringLiteral("-size"), QStringLiteral("2400x1500"), QStringLiteral("gradient:red-blue")}},
        {QStringLiteral("small.png"),
            {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("gradient:red-blue")}},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(testing::magick(test.arguments, folder.file(test.name))) << test.name.toStdString();
        // Loaded by QImage's own file constructor, this is the reference for both format and
        // pixels.
        const QImage expected(folder.file(test.name));
        ASSERT_FALSE(expected.isNull()) << test.name.toStdString();
        QImage decoded = ScreenshotImages::read(folder.file(test.name));
        EXPECT_EQ(decoded.format(), expected.format()) << test.name.toStdString();
        EXPECT_TRUE(decoded == expected) << test.name.toStdString();
        // A copy written to stays apart from the decoded picture.
        QImage copy = decoded;
        // Copies of a QImage share their pixels until one is written to, so `fill` must first give
        // `copy` its own. If it wrote into the shared memory, `decoded` would turn black and the
        // next check would fail.
        copy.fill(Qt::black);
        EXPECT_TRUE(decoded == expected) << test.name.toStdString();
    }
}

TEST(ScreenshotImagesTest, PreviewsOnlyEverShrinkToTheLongerSide)
{
    struct Case {
        QSize source;
        QSize preview;
    };
    // The longer side is brought down to 900 and the other follows: 4000x3000 is scaled by 0.225
    // to 900x675. 500x300 is already small enough and stays as it is. A side of one pixel gives no
    // preview at all. For 1801x10 the shorter side comes to 4.998, which has to be rounded to 5,
    // not cut to 4.
    for (const Case& test :
        QList<Case> {{{4000, 3000}, {900, 675}}, {{500, 300}, {500, 300}}, {{1, 900}, {}}, {{1801, 10}, {900, 5}}}) {
        QImage image(test.source, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QImage preview = ScreenshotImages::previewImage(image);
        // A null QImage reports 0x0, but the empty size in the table is QSize(), which is -1x-1.
        // Without this step the two would not compare equal.
        EXPECT_EQ(preview.isNull() ? QSize() : preview.size(), test.preview) << test.source.width();
    }
}

TEST(ScreenshotFoldersTest, TheSystemFolderFallsBackToTheDesktopAndTheSavePathsExpandTheHome)
{
    ScratchHome home;
    InMemoryUserDefaults defaults;
    InactiveScreenCaptureSystemSettings system;
    ScreenshotFolders folders(defaults, system);
    EXPECT_EQ(folders.systemScreenshotFolder(), home.screenshots());
    EXPECT_EQ(folders.screenshotTargetFolder(), home.screenshots());
    EXPECT_EQ(folders.recordingTargetFolder(), home.screenshots());

    // `folders` was built before this value was set, so the target has to be looked up on each
    // call and not kept from construction.
    defaults.setValue(ScreenshotFolders::screenshotSavePathKey, QStringLiteral("~/Documents/Shots"));
    EXPECT_EQ(folders.screenshotTargetFolder(), home.path() + QStringLiteral("/Documents/Shots"));
    // Recordings follow the screenshot folder until they have their own.
    EXPECT_EQ(folders.recordingTargetFolder(), home.path() + QStringLiteral("/Documents/Shots"));
    defaults.setValue(ScreenshotFolders::recordingSavePathKey, QStringLiteral("~/Videos"));
    EXPECT_EQ(folders.recordingTargetFolder(), home.path() + QStringLiteral("/Videos"));

    // The same object must notice that the folder has gone, since it can disappear while the
    // program runs.
    QDir(home.screenshots()).removeRecursively();
    EXPECT_EQ(folders.systemScreenshotFolder(), home.desktop());
}

TEST(ScreenshotFoldersTest, StagingIsTheUsersAloneAndItsPathTestNeedsTheSeparator)
{
    ScratchHome home;
    const QString staging = ScreenshotFolders::rawStagingFolder();
    EXPECT_EQ(staging, home.path() + QStringLiteral("/.local/share/com.tamberlowen.Larkspire/RawScreenshots"));
    QDir().mkpath(staging + QStringLiteral("/inner"));
    // "RawScreenshotsOld" begins with the staging path as text but is a folder beside it. A plain
    // prefix comparison would wrongly count it as inside.
    QDir().mkpath(staging + QStringLiteral("Old"));
    EXPECT_TRUE(ScreenshotFolders::isAppOwnedStagingPath(staging));
    EXPECT_TRUE(ScreenshotFolders::isAppOwnedStagingPath(staging + QStringLiteral("/inner")));
    // Neither this file nor "x.png" below is ever created. The answer must not depend on the file
    // being there, and "~" has to be expanded first.
    EXPECT_TRUE(ScreenshotFolders::isAppOwnedStagingPath(
        QStringLiteral("~/.local/share/com.tamberlowen.Larkspire/RawScreenshots/a.png")));
    EXPECT_FALSE(ScreenshotFolders::isAppOwnedStagingPath(staging + QStringLiteral("Old")));
    EXPECT_FALSE(ScreenshotFolders::isAppOwnedStagingPath(QString()));
    // Through a link.
    ASSERT_TRUE(QFile::link(staging, home.path() + QStringLiteral("/staging-link")));
    // Since "x.png" does not exist, the link has to be resolved in the folder part of the path.
    EXPECT_TRUE(ScreenshotFolders::isAppOwnedStagingPath(home.path() + QStringLiteral("/staging-link/x.png")));

    const QString clipboard = ScreenshotFolders::clipboardStagingFolder();
    EXPECT_EQ(clipboard, home.path() + QStringLiteral("/run/com.tamberlowen.Larkspire/ClipboardStaging"));
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so this asks that
    // neither may read, write or enter.
    EXPECT_EQ(QFileInfo(clipboard).permissions() & 0x0077, QFile::Permissions());
    // A planted link in its place is refused.
    QDir(clipboard).removeRecursively();
    testing::TemporaryFolder elsewhere;
    // The link leads to an existing folder, so a check that merely asks whether a folder is there
    // would accept it. The refusal shows as an empty path, which callers have to handle.
    ASSERT_TRUE(QFile::link(elsewhere.path(), clipboard));
    EXPECT_TRUE(ScreenshotFolders::clipboardStagingFolder().isEmpty());
}

// The screenshot tool's settings where a desktop keeps them.
class FakeSystemSettings final : public ScreenCaptureSystemSettings {
public:
    // Lets the override act at all; with the inactive settings at the end of the last test it does
    // nothing.
    bool isAvailable() const override { return true; }
    std::optional<bool> floatingThumbnailEnabled() const override { return thumbnail; }
    void setFloatingThumbnailEnabled(std::optional<bool> enabled) override { thumbnail = enabled; }
    std::optional<QString> screenshotLocation() const override { return location; }
    void setScreenshotLocation(const std::optional<QString>& path) override { location = path; }
    void restartSystemInterface(bool wait) override { restarts.append(wait); }

    // No value means that the user never set it, which is different from having set it to false.
    std::optional<bool> thumbnail;
    std::optional<QString> location;
    // The `wait` argument of each restart in order, so a test can check both how many there were
    // and of which kind.
    QList<bool> restarts;
};

TEST(ScreenshotSystemOverrideTest, TheThumbnailIsPutBackAtStopAfterACrashAndNotOverTheUsersChange)
{
    struct Case {
        std::optional<bool> before;
        qint64 marker;
    };
    // One stored integer has to remember three states: 1 for on, 0 for off and -1 for never set.
    // Without the -1, a restore would write a value where the user had none.
    for (const Case& test : QList<Case> {{true, 1}, {false, 0}, {std::nullopt, -1}}) {
        FakeSystemSettings system;
        system.thumbnail = test.before;
        InMemoryUserDefaults defaults;
        ScreenshotSystemOverride override(system, defaults);
        override.overrideAtStart(true);
        EXPECT_EQ(defaults.integerValue(ScreenshotSystemOverride::originalThumbnailKey), test.marker);
        EXPECT_EQ(system.thumbnail, false);
        override.restoreThumbnail();
        EXPECT_EQ(system.thumbnail, test.before);
        // The marker must go once the value is back, because a marker that is present means there
        // is still something to restore.
        EXPECT_FALSE(defaults.storedValue(ScreenshotSystemOverride::originalThumbnailKey).isValid());
    }

    FakeSystemSettings system;
    system.thumbnail = true;
    InMemoryUserDefaults defaults;
    {
        // Leaves its scope with the second override still in force and no call to restore it.
        // `system` and `defaults` live on outside, as the desktop's settings and the stored
        // defaults do when a process ends.
        ScreenshotSystemOverride crashed(system, defaults);
        crashed.overrideAtStart(true);
        // The user switches it back on meanwhile: nothing is written over it.
        system.thumbnail = true;
        crashed.restoreThumbnail();
        EXPECT_EQ(system.thumbnail, true);
        crashed.overrideAtStart(true);
    }
    // The run ended while overriding: the next launch puts the value back.
    ScreenshotSystemOverride next(system, defaults);
    // This object never overrode anything itself, so the marker in the defaults is its only source
    // for the old value.
    next.recoverAbandonedOverride();
    EXPECT_EQ(system.thumbnail, true);
    EXPECT_FALSE(defaults.storedValue(ScreenshotSystemOverride::originalThumbnailKey).isValid());

    // A marker left over at a start that does not override is put back at once.
    system.thumbnail = false;
    defaults.setValue(ScreenshotSystemOverride::originalThumbnailKey, qint64(1));
    next.overrideAtStart(false);
    EXPECT_EQ(system.thumbnail, true);
    // Putting the value back is not an override, so the object must not take itself to be in the
    // middle of one.
    EXPECT_FALSE(next.isOverriding());
    // Nothing remembered: a restore changes nothing.
    system.thumbnail = false;
    next.restoreThumbnail();
    EXPECT_EQ(system.thumbnail, false);
}

TEST(ScreenshotSystemOverrideTest, AToolFolderInsideTheStagingFolderIsRepairedAndNeverPutBackThere)
{
    ScratchHome home;
    FakeSystemSettings system;
    InMemoryUserDefaults defaults;
    ScreenshotSystemOverride override(system, defaults);
    const QString staging = ScreenshotFolders::rawStagingFolder();
    QDir().mkpath(staging);

    // The state after a run that ended while the tool was saving into the staging folder. The
    // remembered folder is written with "~" and must be expanded before the tool gets it.
    system.location = staging;
    defaults.setValue(ScreenshotSystemOverride::originalLocationKey, QStringLiteral("~/Documents"));
    override.repairStrandedLocation();
    EXPECT_EQ(system.location, home.path() + QStringLiteral("/Documents"));
    EXPECT_EQ(system.restarts, QList<bool> {true});
    EXPECT_FALSE(defaults.storedValue(ScreenshotSystemOverride::originalLocationKey).isValid());

    system.location = staging + QStringLiteral("/inner");
    // The remembered folder is itself the staging folder, so putting it back would repeat the
    // problem. The location is cleared instead, which leaves the tool to its default.
    defaults.setValue(ScreenshotSystemOverride::originalLocationKey, staging);
    override.recoverAbandonedOverride();
    EXPECT_EQ(system.location, std::nullopt);
    // The list holds both steps: the repair restarted with waiting, the recovery without.
    EXPECT_EQ(system.restarts, (QList<bool> {true, false}));

    // Elsewhere, or where the desktop has no such settings: nothing happens.
    system.location = home.desktop();
    override.repairStrandedLocation();
    EXPECT_EQ(system.location, home.desktop());
    InactiveScreenCaptureSystemSettings none;
    ScreenshotSystemOverride inactive(none, defaults);
    // Even when asked to override, it must not leave a marker here, or a later recovery would find
    // a value to put back that was never changed.
    inactive.overrideAtStart(true);
    EXPECT_FALSE(inactive.isOverriding());
    EXPECT_FALSE(defaults.storedValue(ScreenshotSystemOverride::originalThumbnailKey).isValid());
}

} // namespace
} // namespace larkspire
