#include "Platform/Linux/TerminationSignalQuit.h"

#include "Foundation/Logging.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace larkspire {

LARKSPIRE_LOGGER(lcTermination, "larkspire.platform.termination")

namespace {

constexpr std::array<int, 3> terminationSignals {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, so a plain global: [0] is read, [1] written.
int signalPipe[2] = {-1, -1};
// The signal that asked, for the deadline's status.
volatile sig_atomic_t askingSignal = 0;

void setDisposition(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : terminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

// The deadline passed: the process ends from whatever thread the kernel picks.
void endAtTheDeadline(int)
{
    static constexpr char message[] = "larkspire: did not end within the seconds a request to end allows; ending now\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(128 + askingSignal);
}

// Only what is safe in a handler: the main thread may be the one interrupted,
// or never come back to its event loop at all.
void writeSignalToPipe(int signal)
{
    const int savedErrno = errno;
    askingSignal = signal;
    // A second request ends the program at once.
    setDisposition(SIG_DFL);
    struct sigaction deadline {};
    deadline.sa_handler = endAtTheDeadline;
    sigemptyset(&deadline.sa_mask);
    ::sigaction(SIGALRM, &deadline, nullptr);
    ::alarm(TerminationSignalQuit::deadlineSeconds);
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a signal to act on.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignalQuit::TerminationSignalQuit(std::function<void()> quit) : quit_(std::move(quit))
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lcTermination) << "no pipe for the termination signals: the session's request to end kills at once";
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { handleSignal(); });
    setDisposition(writeSignalToPipe);
}

TerminationSignalQuit::~TerminationSignalQuit()
{
    if (!notifier_) {
        return;
    }
    setDisposition(SIG_DFL);
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignalQuit::handleSignal()
{
    char signals[16];
    const ssize_t count = ::read(signalPipe[0], signals, sizeof signals);
    if (count <= 0) {
        return;
    }
    notifier_->setEnabled(false);
    qCInfo(lcTermination) << "asked to end by signal" << int(signals[0]) << "- quitting";
    quit_();
}

} // namespace larkspire
