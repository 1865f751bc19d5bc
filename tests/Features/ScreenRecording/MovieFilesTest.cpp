/*
 * Checks how the movie reader gets a length and a picture from files on disk, using real movies
 * that ffmpeg makes in a temporary folder. The tests cover readable clips, files that are no
 * movie, and a playlist under a movie's name. A failure to read is reported as an empty optional
 * or a null image, so those are what the negative cases look for.
 */
#include "Platform/Linux/OnDemandMovieFiles.h"

#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// A test movie made by ffmpeg from its test pattern; empty when ffmpeg failed.
QString makeMovie(const testing::TemporaryFolder& folder, const QString& name, double seconds, const QString& size)
{
    const QString path = folder.file(name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("testsrc=size=%1:rate=25").arg(size), QStringLiteral("-t"),
            QString::number(seconds), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"), QStringLiteral("-y"), path});
    // A false wait covers both a program that never started and one still running after a minute.
    // The empty path returned then makes the caller's ASSERT stop the test.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        ADD_FAILURE() << "ffmpeg made no movie: " << ffmpeg.readAllStandardError().toStdString();
        return {};
    }
    return path;
}

class MovieFilesTest : public ::testing::Test {
protected:
    testing::TemporaryFolder folder;
    OnDemandMovieFiles movies {QStringLiteral(LARKSPIRE_MOVIE_MODULE)};
};

TEST_F(MovieFilesTest, AMovieReadsItsLengthAndItsPicturesScaledToFit)
{
    const QString path = makeMovie(folder, QStringLiteral("clip.mp4"), 59.5, QStringLiteral("640x360"));
    ASSERT_FALSE(path.isEmpty());
    const std::optional<double> length = movies.duration(path);
    ASSERT_TRUE(length.has_value());
    // At 25 pictures a second one picture lasts 0.04 s, so the tolerance is little more than one
    // picture.
    EXPECT_NEAR(*length, 59.5, 0.05);
    for (const double at : {0.0, 0.5, 30.0}) {
        const QImage picture = movies.frame(path, at, QSize(320, 320));
        // Fitting 640x360 into 320x320 is limited by the width: the factor is 320 / 640 = 0.5,
        // giving 320x180 with the proportions kept.
        EXPECT_EQ(picture.size(), QSize(320, 180)) << at;
    }
    // Past the end: the last picture.
    EXPECT_FALSE(movies.frame(path, 600, QSize(800, 800)).isNull());
    // A box larger than the movie doesn't enlarge it: 640x360 stays as it is within 800x800.
    EXPECT_EQ(movies.frame(path, 0, QSize(800, 800)).size(), QSize(640, 360));
}

TEST_F(MovieFilesTest, WhatIsNoReadableMovieHasNoLengthAndNoPicture)
{
    const QString whole = makeMovie(folder, QStringLiteral("whole.mp4"), 4, QStringLiteral("320x240"));
    ASSERT_FALSE(whole.isEmpty());
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const QString truncated = folder.file(QStringLiteral("truncated.mp4"));
    QFile cut(truncated);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // ffmpeg writes an mp4's index at the end unless told otherwise, so the first third holds
    // picture data without the table needed to read it.
    cut.write(bytes.left(bytes.size() / 3));
    cut.close();
    const QString text = folder.file(QStringLiteral("notes.mov"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a movie at all");
    notes.close();
    // The last two paths are a file that doesn't exist and the folder itself, which must fail in
    // the same quiet way.
    for (const QString& path : {truncated, text, folder.file(QStringLiteral("missing.mp4")), folder.path()}) {
        EXPECT_FALSE(movies.duration(path).has_value()) << path.toStdString();
        EXPECT_TRUE(movies.frame(path, 0.5, QSize(800, 800)).isNull()) << path.toStdString();
    }
}

TEST_F(MovieFilesTest, APlaylistDressedAsAMovieReachesNoOtherFileOrAddress)
{
    QTcpServer server;
    // Listens on a port the system picks; any connection made here would come from following the
    // playlist's address.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString segment = makeMovie(folder, QStringLiteral("segment.mp4"), 2, QStringLiteral("320x240"));
    ASSERT_FALSE(segment.isEmpty());
    const QString playlist = folder.file(QStringLiteral("planted.mp4"));
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One entry points at the local server and the other at a real, readable movie, so a reader
    // that followed either would give itself away by a connection or by a length.
    file.write(QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nhttp://127.0.0.1:%1/a.ts\n#EXTINF:2,\n%2\n"
                              "#EXT-X-ENDLIST\n")
            .arg(server.serverPort())
            .arg(segment)
            .toUtf8());
    file.close();
    EXPECT_FALSE(movies.duration(playlist).has_value());
    EXPECT_TRUE(movies.frame(playlist, 0, QSize(100, 100)).isNull());
    // Here the timeout is the passing result: nobody connected within 200 ms.
    EXPECT_FALSE(server.waitForNewConnection(200));
}

} // namespace
} // namespace larkspire
