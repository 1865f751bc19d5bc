/*
 * Runs a real VLC on a generated tone so that tests can control it over a given session bus. The
 * constructor makes the track and a home in a temporary folder, hands them to an unprivileged user
 * when run as root, and starts the player without waiting for it. Callers therefore wait until it
 * plays before they send commands through playerctl. Quitting, also done on destruction, stops the
 * process.
 */
#include "Support/VlcTestPlayer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace larkspire::testing {

namespace {

bool runsAsRoot()
{
    return ::geteuid() == 0;
}

// Under root, beyond the session's own folders (which only root may enter).
QString folderTemplate()
{
    return (runsAsRoot() ? u"/tmp"_s : QDir::tempPath()) + u"/larkspire-vlc-XXXXXX"_s;
}

bool makeTone(const QString& file, const TestTrack& track)
{
    QProcess ffmpeg;
    ffmpeg.start(u"ffmpeg"_s,
        {u"-loglevel"_s, u"error"_s, u"-y"_s, u"-f"_s, u"lavfi"_s, u"-i"_s,
            u"sine=frequency=440:duration=%1"_s.arg(track.seconds), u"-metadata"_s, u"title="_s + track.title,
            u"-metadata"_s, u"artist="_s + track.artist, u"-metadata"_s, u"album="_s + track.album, file});
    return ffmpeg.waitForFinished(20000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

} // namespace

QString VlcTestPlayer::user()
{
    // Empty means that the player keeps the test's own user.
    return runsAsRoot() ? u"nobody"_s : QString();
}

VlcTestPlayer::VlcTestPlayer(QString busAddress, const TestTrack& track)
    : busAddress_(std::move(busAddress)), folder_(folderTemplate())
{
    const QString track0 = folder_.filePath(u"track.ogg"_s);
    const QString home = folder_.filePath(u"home"_s);
    // Giving up here or below leaves the process unstarted, so waitUntilPlaying returns false
    // without using up its time limit.
    if (!folder_.isValid() || !makeTone(track0, track) || !QDir().mkpath(home + u"/.config"_s)) {
        return;
    }
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (runsAsRoot()) {
        const passwd* account = ::getpwnam(user().toLocal8Bit().constData());
        if (account == nullptr) {
            return;
        }
        uid = account->pw_uid;
        gid = account->pw_gid;
        // The temporary folder is open to its owner alone, so the player could not reach its track
        // or home without this.
        for (const QString& path : QStringList {folder_.path(), home, home + u"/.config"_s, track0}) {
            if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0) {
                return;
            }
        }
    }
    // Built from nothing rather than copied, so the player sees only the variables set here and
    // none of the test's others.
    QProcessEnvironment environment;
    environment.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
    environment.insert(u"LANG"_s, u"C.UTF-8"_s);
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress_);
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
    environment.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, folder_.path());
    environment.insert(u"TMPDIR"_s, folder_.path());
    process_.setProcessEnvironment(environment);
    const bool switchUser = runsAsRoot();
    // Taken before the fork, for the child to compare with its parent.
    const pid_t test = ::getpid();
    // The user is given up first: a change of user clears the signal asked for at the test's end.
    process_.setChildProcessModifier([switchUser, uid, gid, test] {
        // Groups go first and the user last, because after setuid the process may no longer change
        // its groups.
        if (switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
            ::_exit(126);
        }
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the test ended before the prctl call, no signal would ever come; a changed parent
        // shows this, and the child exits.
        if (::getppid() != test) {
            ::_exit(1);
        }
    });
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // No window, no sound device, no terminal interface: the dummy ones.
    process_.start(u"vlc"_s,
        {u"-I"_s, u"dummy"_s, u"--control"_s, u"dbus"_s, u"--aout=adummy"_s, u"--no-video"_s,
            u"--no-metadata-network-access"_s, track0});
}

VlcTestPlayer::~VlcTestPlayer()
{
    quit();
}

void VlcTestPlayer::quit()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // A player that ignores SIGTERM for 5 s is killed, so quitting takes about 8 s at most.
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

bool VlcTestPlayer::waitUntilPlaying()
{
    const QDeadlineTimer deadline(20000);
    while (playerctl({u"status"_s}) != u"Playing") {
        // Checked between queries, so a slow playerctl call can overrun the 20 s by its own limit.
        // A player that has exited ends the wait at once.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QString VlcTestPlayer::playerctl(const QStringList& arguments) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the bus address differs from the test's own environment, which points playerctl at the
    // player's bus.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress_);
    client.setProcessEnvironment(environment);
    client.start(u"playerctl"_s, QStringList {u"-p"_s, u"vlc"_s} + arguments);
    client.waitForFinished(5000);
    // A playerctl that fails to start or prints nothing gives an empty string, not an error.
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

QString VlcTestPlayer::output()
{
    // Reading drains the process's buffer, so the pieces are kept and each call returns everything
    // printed so far.
    output_ += process_.readAll();
    return QString::fromLocal8Bit(output_);
}

} // namespace larkspire::testing
