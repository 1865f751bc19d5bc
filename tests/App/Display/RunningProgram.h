#pragma once

#include "Support/TemporaryFolder.h"
#include "Support/TestDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace larkspire::testing {

// The real program on the test display (its own platform and renderer, as a
// user starts it) with the settings of a returning user, whose notch shows
// what plays instead of the walk-through. `prepare` writes into the
// program's folder (its config, data and cache folders below it) before it starts.
// `display` names another X server than the test display's (an XWayland's).
class RunningProgram {
public:
    explicit RunningProgram(
        const std::function<void(const TemporaryFolder&)>& prepare = {}, const QString& display = {})
        : display_(display.isEmpty() ? qEnvironmentVariable("LARKSPIRE_TEST_DISPLAY") : display)
    {
        QDir().mkpath(folder_.file(QStringLiteral("config/Larkspire")));
        {
            // Closed before `prepare`, which may write the settings of its own.
            QFile defaults(folder_.file(QStringLiteral("config/Larkspire/defaults.json")));
            if (defaults.open(QIODevice::WriteOnly)) {
                defaults.write(
                    R"({"version":1,"values":{"settings.general.hasSeenOnboarding":{"type":"bool","value":true}}})");
            }
        }
        if (prepare) {
            prepare(folder_);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("LARKSPIRE_UNIT_TESTS"));
        for (const auto& [variable, name] :
            {std::pair {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}}) {
            environment.insert(QString::fromLatin1(variable), folder_.file(QString::fromLatin1(name)));
        }
        process_.setProcessEnvironment(environment);
        // To a file: nothing here reads a pipe while the test waits.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(folder_.file(QStringLiteral("output.txt")));
        process_.start(QStringLiteral(LARKSPIRE_EXECUTABLE), {});
        process_.waitForStarted(10000);
    }

    ~RunningProgram()
    {
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Without an event loop only a wait notices that the program has ended.
    bool isRunning() { return !process_.waitForFinished(0) && process_.state() != QProcess::NotRunning; }

    qint64 processId() const { return process_.processId(); }
    QString file(const QString& name) const { return folder_.file(name); }
    // True once it ended by itself, with status 0.
    bool waitUntilEndedWell(int milliseconds)
    {
        return (process_.state() == QProcess::NotRunning || process_.waitForFinished(milliseconds))
            && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    // `patience` in milliseconds: a loaded machine may take long to start it.
    bool waitUntilShown(int patience = 20000)
    {
        const auto shownOrEnded = [this] {
            return !isRunning()
                // Asked of the program's own X server, which may not be the test display.
                || TestDisplay::run(QStringLiteral("env"),
                    {QStringLiteral("DISPLAY=") + display_, QStringLiteral("xdotool"), QStringLiteral("search"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                        QString::number(process_.processId())});
        };
        return TestDisplay::waitUntil(shownOrEnded, patience) && isRunning();
    }

    // Everything it wrote so far.
    QByteArray output() const
    {
        QFile file(folder_.file(QStringLiteral("output.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lines it wrote that are warnings of its views: a place in a QML file
    // ("qrc:/…/Row.qml:33: TypeError: …") or QML's own categories and components.
    QStringList qmlWarnings() const
    {
        static const QRegularExpression place(QStringLiteral("\\.(qml|js):\\d+"));
        QStringList found;
        for (const QByteArray& line : output().split('\n')) {
            const QString text = QString::fromLocal8Bit(line);
            if (place.match(text).hasMatch() || text.startsWith(QLatin1String("qml: "))
                || text.startsWith(QLatin1String("js: ")) || text.startsWith(QLatin1String("QQmlComponent"))) {
                found << text;
            }
        }
        return found;
    }

    // How it ended, with what it wrote.
    QString ending()
    {
        const QString how = isRunning() ? QStringLiteral("still running")
            : process_.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("crashed (signal %1)").arg(process_.exitCode())
            : process_.error() == QProcess::FailedToStart ? process_.errorString()
                                                          : QStringLiteral("exited with %1").arg(process_.exitCode());
        QFile output(folder_.file(QStringLiteral("output.txt")));
        return how + u'\n'
            + QString::fromLocal8Bit(output.open(QIODevice::ReadOnly) ? output.readAll().right(4000) : "");
    }

private:
    QString display_;
    TemporaryFolder folder_;
    QProcess process_;
};

} // namespace larkspire::testing
