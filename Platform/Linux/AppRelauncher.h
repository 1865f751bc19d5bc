#pragma once

// Restarts the program: starts our own executable again, detached, with our
// arguments and our whole environment, then quits. The new process waits for
// the single-instance lock this one holds until it exits, so the two never run
// at the same time.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace larkspire {

class AppRelauncher {
public:
    // The variable that tells the new process to wait for the instance lock.
    static constexpr const char* awaitLockVariable = "LARKSPIRE_AWAIT_INSTANCE_LOCK";
    // How long a relaunched process waits for the old one to end.
    static constexpr int awaitLockMilliseconds = 10000;

    using Starter = std::function<bool(
        const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)>;
    using Quitter = std::function<void()>;

    AppRelauncher();
    AppRelauncher(Starter starter, Quitter quitter);

    // True when the new process started (and this one was asked to quit).
    bool restartApp() const;

    // Our executable: the target of /proc/self/exe, or, when a package upgrade
    // replaced the file ("… (deleted)"), the installed file at that path.
    static QString executablePath(const QString& selfExeTarget, const QString& fallback);

private:
    Starter starter_;
    Quitter quitter_;
};

} // namespace larkspire
