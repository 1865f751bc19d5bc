#pragma once

// A real Secret Service for the keychain tests: gnome-keyring-daemon with an
// unlocked login keyring (or, as on a first run of some desktops, none, so
// that the first secret stored makes it prompt for a new keyring's password)
// in a temporary home, on a D-Bus bus of its own that runs inside the private
// test session. Test processes run in parallel, so
// each brings up its own bus and keyring instead of sharing the session's.
// The process's DBUS_SESSION_BUS_ADDRESS points at that bus while it lives.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace larkspire::testing {

class SecretServiceSession {
public:
    // Why no Secret Service can be brought up here; empty when one can.
    static QString unavailableReason();
    // True inside the private test session, which must provide one: its
    // absence there is a failure, not a reason to skip.
    static bool isExpected();

    enum class LoginKeyring { unlocked, none };

    explicit SecretServiceSession(LoginKeyring loginKeyring = LoginKeyring::unlocked);
    ~SecretServiceSession();

    bool isRunning() const { return running_; }
    const QString& failure() const { return failure_; }

    // Runs secret-tool against this keyring; returns its exit code and its output.
    int secretTool(const QStringList& arguments, const QByteArray& input = {}, QByteArray* output = nullptr) const;
    // The keyring files the daemon has written.
    QStringList keyringFiles() const;
    // Stops the daemon where it is: it keeps the Secret Service's name and
    // answers nothing, until thaw().
    void freeze() const;
    void thaw() const;

private:
    QProcessEnvironment environment() const;
    bool waitForSecretService();

    QTemporaryDir home_;
    QString busAddress_;
    QByteArray previousBusAddress_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> keyring_;
    bool running_ = false;
    QString failure_;
};

} // namespace larkspire::testing
