#pragma once

// A scratch home for the screenshot tests: HOME, the XDG folders (pictures and
// desktop set through user-dirs.dirs, a private runtime folder) and the
// system screenshot folder, put back afterwards; pictures made with
// ImageMagick; and the detection service and view model over a fake
// clipboard, a recording file manager and the real folder watch.

#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Features/Screenshot/ScreenshotMonitorService.h"
#include "Features/Screenshot/ScreenshotSystemOverride.h"
#include "Features/Screenshot/ScreenshotViewModel.h"
#include "Foundation/EventLoopScheduler.h"
#include "Platform/InactiveMovieFiles.h"
#include "Platform/InactiveScreenCaptureSystemSettings.h"
#include "Platform/Linux/InotifyFileTreeWatching.h"
#include "Support/InMemoryUserDefaults.h"
#include "Support/PendingTaskScheduler.h"
#include "Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire::testing {

class ScratchHome {
public:
    ScratchHome()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        const QString home = folder_.path();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toUtf8());
        for (const char* sub : {"/.config", "/Pictures/Screenshots", "/Desktop", "/Documents"}) {
            QDir().mkpath(home + QLatin1String(sub));
        }
        QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    }
    ~ScratchHome()
    {
        for (const Saved& variable : saved_) {
            if (variable.wasSet) {
                qputenv(variable.name, variable.value);
            } else {
                qunsetenv(variable.name);
            }
        }
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    QString path() const { return folder_.path(); }
    QString screenshots() const { return path() + QStringLiteral("/Pictures/Screenshots"); }
    QString desktop() const { return path() + QStringLiteral("/Desktop"); }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    TemporaryFolder folder_;
    QList<Saved> saved_;
};

// ImageMagick's convert with `arguments`, writing `path`; true when it did.
inline bool magick(const QStringList& arguments, const QString& path)
{
    QProcess convert;
    convert.start(QStringLiteral("/usr/bin/convert"), arguments + QStringList {path});
    return convert.waitForFinished(30000) && convert.exitCode() == 0 && QFile::exists(path);
}

inline bool opaquePicture(const QString& path, const QString& size = QStringLiteral("640x400"))
{
    return magick({QStringLiteral("-size"), size, QStringLiteral("gradient:red-blue")}, path);
}

class RecordingWorkspace final : public DesktopWorkspace {
public:
    bool openURL(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    bool revealFile(const QUrl& url) override
    {
        revealed.append(url);
        return revealAnswers;
    }
    bool openTerminal() override { return false; }

    QList<QUrl> opened;
    QList<QUrl> revealed;
    bool revealAnswers = true;
};

// The detection service and the view model as the feature builds them.
struct ScreenshotRig {
    explicit ScreenshotRig(Pasteboard* desktopClipboard = nullptr)
        : pasteboard(desktopClipboard ? desktopClipboard : &fakePasteboard),
          systemOverride(systemSettings, defaults),
          monitor({defaults, systemSettings, systemOverride, *pasteboard, watching, scheduler,
              [this]() -> const MovieFiles& { return movies; }}),
          viewModel(monitor, *pasteboard, workspace, viewModelClock)
    {
    }

    // The captures reach the lists below instead of the view model.
    void listen()
    {
        monitor.onScreenshotCaptured = [this](const ScreenshotCapture& capture) { screenshots.append(capture); };
        monitor.onClipboardCaptured = [this](const ScreenshotCapture& capture) { clipboard.append(capture); };
    }

    InMemoryUserDefaults defaults;
    InactiveScreenCaptureSystemSettings systemSettings;
    FakePasteboard fakePasteboard;
    Pasteboard* pasteboard;
    ScreenshotSystemOverride systemOverride;
    InotifyFileTreeWatching watching {0.3, InotifyFileTreeWatching::Reach::directEntries};
    EventLoopScheduler scheduler;
    // The view model's own: what it has left to run on the clock.
    PendingTaskScheduler viewModelClock {scheduler};
    RecordingWorkspace workspace;
    InactiveMovieFiles movies;
    ScreenshotMonitorService monitor;
    ScreenshotViewModel viewModel;
    QList<ScreenshotCapture> screenshots;
    QList<ScreenshotCapture> clipboard;
};

} // namespace larkspire::testing
