// larkspire-mpris-adapter: the now-playing adapter of Larkspire.
//
//   larkspire-mpris-adapter stream [--no-diff] [--debounce=<ms>] [--allow-missing-title]
//   larkspire-mpris-adapter send|seek|shuffle|repeat <number> --player=<MPRIS bus name>
//
// A command runs once against the named player (MprisCommand). Each command
// starts this program anew, so it stays small: no Qt, only GDBus. "stream"
// runs larkspire-mpris-adapter-stream from the same folder in its place (same
// process, same arguments). Ends with status 1 when the session bus cannot be
// reached and 2 on words it does not know.

#include "MprisCommand.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

using larkspire::adapter::MprisCommand;

namespace {

constexpr const char* adapterStreamProgram = "larkspire-mpris-adapter-stream";

// The stream program beside this one; its exec keeps the process the service watches.
int runStream(char* argv[])
{
    char self[PATH_MAX] {};
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = length > 0 ? std::string(self, size_t(length)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + adapterStreamProgram;
    argv[0] = path.data();
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "cannot run %s: %s\n", path.c_str(), std::strerror(errno));
    return MprisCommand::failed;
}

} // namespace

int main(int argc, char* argv[])
{
    // Ends with the program that started it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == "stream") {
        return runStream(argv);
    }
    const std::optional<MprisCommand> command = MprisCommand::parse(words);
    if (!command) {
        std::fputs("usage: larkspire-mpris-adapter stream [--no-diff] [--debounce=<ms>] [--allow-missing-title]\n"
                   "       larkspire-mpris-adapter send|seek|shuffle|repeat <number> --player=<MPRIS bus name>\n",
            stderr);
        return MprisCommand::usageError;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "cannot reach the session bus: %s\n", error->message);
        g_error_free(error);
        return MprisCommand::failed;
    }
    const int status = command->run(bus);
    g_object_unref(bus);
    return status;
}
