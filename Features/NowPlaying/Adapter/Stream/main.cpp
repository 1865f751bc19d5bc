// larkspire-mpris-adapter-stream: the adapter's stream mode, which
// larkspire-mpris-adapter runs in its place for "stream".
//
//   larkspire-mpris-adapter-stream stream [--no-diff] [--debounce=<ms>] [--allow-missing-title]
//
// Writes a JSON line for the player now playing after every change. Ends with
// status 1 when the session bus cannot be reached and 2 on words it does not know.

#include "MprisPlayerDirectory.h"
#include "MprisStreamSession.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

using namespace larkspire::adapter;

namespace {

constexpr int usageError = 2;

std::optional<int> streamDebounce(const QStringList& words)
{
    int debounce = 150;
    for (const QString& word : words.mid(1)) {
        if (word == u"--no-diff" || word == u"--allow-missing-title") {
            continue;
        }
        bool ok = false;
        const int value = word.startsWith(u"--debounce=") ? word.mid(11).toInt(&ok) : 0;
        if (!ok || value < 0 || value > 10000) {
            return std::nullopt;
        }
        debounce = value;
    }
    return debounce;
}

} // namespace

int main(int argc, char* argv[])
{
    // Ends with the program that started it, and a reader that went away ends
    // the writes, not the process.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    const QStringList words = application.arguments().mid(1);
    const bool isStream = !words.isEmpty() && words.first() == u"stream";
    const std::optional<int> debounce = isStream ? streamDebounce(words) : std::nullopt;
    if (!debounce) {
        std::fputs(
            "usage: larkspire-mpris-adapter stream [--no-diff] [--debounce=<ms>] [--allow-missing-title]\n", stderr);
        return usageError;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "cannot reach the session bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    MprisPlayerDirectory directory(bus);
    MprisStreamSession session(directory, *debounce, STDOUT_FILENO);
    directory.start();
    return application.exec();
}
