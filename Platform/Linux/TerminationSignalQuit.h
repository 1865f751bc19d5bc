#pragma once

// Ends the program the way its Quit does when the session asks it to end: a
// session manager sends SIGTERM at logout, a terminal SIGINT or SIGHUP. Their
// default action would end the process on the spot, with a copy half written
// and the last settings unsaved. The handler only writes to a pipe, which the
// event loop reads; a second signal finds the default action again and ends the
// program at once. A logout does not wait on a main thread that never reads
// the pipe or never finishes its quit: the first signal also sets an alarm,
// whose handler ends the process `deadlineSeconds` later, whatever the main
// thread does. One at a time; made after the application object.

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace larkspire {

class TerminationSignalQuit final {
public:
    static constexpr unsigned deadlineSeconds = 5;

    explicit TerminationSignalQuit(std::function<void()> quit);
    ~TerminationSignalQuit();

    TerminationSignalQuit(const TerminationSignalQuit&) = delete;
    TerminationSignalQuit& operator=(const TerminationSignalQuit&) = delete;

private:
    void handleSignal();

    std::function<void()> quit_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace larkspire
