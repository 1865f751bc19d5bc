/*
 * Makes a cover and tagged tone files in a temporary folder, runs mpv on them against the given
 * bus, and questions it through short-lived playerctl processes. The constructor launches the
 * player but does not wait, so waitUntilOnBus() comes before any query. start() ends a running
 * player, launches it again and waits by itself; program, arguments and environment stay stored in
 * process_ between runs.
 */
#include "Support/MprisTestPlayer.h"

#include "Support/EndsWithTheTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QThread>

using namespace Qt::StringLiterals;

namespace larkspire::testing {

namespace {

QProcessEnvironment busEnvironment(const QString& address)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    return environment;
}

} // namespace

MprisTestPlayer::MprisTestPlayer(
    QString busAddress, const QList<TestTrack>& tracks, const QString& coverTarget, bool startsPaused)
    : busAddress_(std::move(busAddress)), startsPaused_(startsPaused)
{
    if (coverTarget.isEmpty()) {
        QImage cover(32, 32, QImage::Format_RGB32);
        cover.fill(Qt::red);
        cover.save(folder_.file(QStringLiteral("cover.png")));
    } else {
        // A symbolic link, so cover() and the player read whatever the target holds at that
        // moment.
        QFile::link(coverTarget, folder_.file(QStringLiteral("cover.png")));
    }
    QStringList files;
    for (int i = 0; i < tracks.size(); ++i) {
        const QString file = folder_.file(QStringLiteral("track%1.ogg").arg(i));
        QProcess ffmpeg;
        // The sound comes from ffmpeg's own sine source: 30 seconds gives
        // "sine=frequency=440:duration=30". Files are named by index, so tracks with equal titles
        // stay apart. Each encoder is waited for, because mpv gets the finished files below.
        ffmpeg.start(QStringLiteral("ffmpeg"),
            {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=440:duration=%1").arg(tracks[i].seconds), QStringLiteral("-metadata"),
                u"title="_s + tracks[i].title, QStringLiteral("-metadata"), u"artist="_s + tracks[i].artist,
                QStringLiteral("-metadata"), u"album="_s + tracks[i].album, file});
        ffmpeg.waitForFinished(20000);
        files.append(file);
    }
    process_.setProcessEnvironment(busEnvironment(busAddress_));
    endWithTheTest(process_);
    process_.setProgram(QStringLiteral("mpv"));
    // --no-config keeps the user's mpv settings out, the null audio output needs no sound device,
    // and the endless playlist keeps the player from running out of tracks during a test.
    process_.setArguments(
        QStringList {QStringLiteral("--no-config"), QStringLiteral("--script=/usr/lib/mpv-mpris/mpris.so"),
            QStringLiteral("--ao=null"), QStringLiteral("--no-video"), QStringLiteral("--no-terminal"),
            QStringLiteral("--loop-playlist=inf"),
            startsPaused ? QStringLiteral("--pause=yes") : QStringLiteral("--pause=no")}
        + files);
    process_.start();
}

bool MprisTestPlayer::start()
{
    quit();
    process_.start();
    return waitUntilOnBus();
}

MprisTestPlayer::~MprisTestPlayer()
{
    // Runs before the members are destroyed, so mpv ends while its folder still exists.
    quit();
}

void MprisTestPlayer::quit()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

bool MprisTestPlayer::waitUntilOnBus()
{
    // playerctl is a program of its own, so nothing here needs the event loop.
    const QDeadlineTimer deadline(20000);
    const QString status = startsPaused_ ? QStringLiteral("Paused") : QStringLiteral("Playing");
    // Output is empty while no player answers, which matches neither word. The deadline is looked
    // at only between polls, so a failing wait can outlast 20 s by the time one poll takes.
    while (playerctl({QStringLiteral("status")}) != status) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QByteArray MprisTestPlayer::cover() const
{
    QFile file(folder_.file(QStringLiteral("cover.png")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString MprisTestPlayer::playerctl(const QStringList& arguments) const
{
    const auto run = [this](const QStringList& words) {
        QProcess client;
        client.setProcessEnvironment(busEnvironment(busAddress_));
        client.start(QStringLiteral("playerctl"), words);
        client.waitForFinished(5000);
        return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
    };
    // mpv takes org.mpris.MediaPlayer2.mpv, or mpv.instance<pid> when another has it.
    const QString instance = QStringLiteral("mpv.instance%1").arg(process_.processId());
    // For process id 4321 a listed line "mpv.instance4321" picks that name, otherwise "mpv" is
    // asked. Whole lines are compared, so id 432 does not match it. The list is read on each call
    // because a restart changes the id.
    const QString name = run({QStringLiteral("-l")}).split(u'\n').contains(instance) ? instance : QStringLiteral("mpv");
    return run(QStringList {QStringLiteral("-p"), name} + arguments);
}

} // namespace larkspire::testing
