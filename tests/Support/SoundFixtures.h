#pragma once

// Sound files made by sox in a folder of the test's own, and the kinds of
// file a sound path can wrongly name: a WAV cut inside its header, a text
// file, a FIFO (which would block a decoder that opened it) and a folder.
// Tests run as root, so modes cannot make a file unreadable: these stand in.
//
//   SoundFixtures sounds;
//   ASSERT_TRUE(sounds.isReady());
//   playback.checkReadable(sounds.wav(), &context, done);

#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace larkspire::testing {

class SoundFixtures {
public:
    SoundFixtures()
    {
        ready_ = synthesize(wav()) && synthesize(ogg()) && writeTruncatedWav() && writeText() && makeFifo()
            && QDir(folder_.path()).mkdir(QStringLiteral("folder.wav"));
    }

    // sox ran and every fixture is in place.
    bool isReady() const { return ready_; }
    QString wav() const { return folder_.file(QStringLiteral("chime.wav")); }
    QString ogg() const { return folder_.file(QStringLiteral("chime.ogg")); }
    QString truncatedWav() const { return folder_.file(QStringLiteral("truncated.wav")); }
    QString text() const { return folder_.file(QStringLiteral("notes.wav")); }
    QString fifo() const { return folder_.file(QStringLiteral("pipe.wav")); }
    QString folder() const { return folder_.file(QStringLiteral("folder.wav")); }
    QString missing() const { return folder_.file(QStringLiteral("missing.wav")); }

private:
    static bool synthesize(const QString& file)
    {
        QProcess sox;
        sox.start(QStringLiteral("sox"),
            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), file, QStringLiteral("synth"),
                QStringLiteral("0.2"), QStringLiteral("sine"), QStringLiteral("660")});
        return sox.waitForFinished(10000) && sox.exitStatus() == QProcess::NormalExit && sox.exitCode() == 0
            && QFile::exists(file);
    }
    bool writeTruncatedWav() const
    {
        QFile whole(wav());
        QFile cut(truncatedWav());
        return whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly) && cut.write(whole.read(30)) == 30;
    }
    bool writeText() const
    {
        QFile file(text());
        return file.open(QIODevice::WriteOnly) && file.write("not a sound, only words\n") > 0;
    }
    bool makeFifo() const { return mkfifo(QFile::encodeName(fifo()).constData(), 0600) == 0; }

    TemporaryFolder folder_;
    bool ready_ = false;
};

// `seconds` of a 440 Hz tone in `folder`, made by ffmpeg in the format `name`
// ends with; empty when ffmpeg could not make it.
inline QString makeTone(const TemporaryFolder& folder, const QString& name, int seconds)
{
    const QString file = folder.file(name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), file});
    const bool made = ffmpeg.waitForStarted() && ffmpeg.waitForFinished(30000)
        && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    return made ? file : QString();
}

} // namespace larkspire::testing
