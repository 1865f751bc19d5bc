#pragma once

// One AirDrop share: sends the staged copies, waits for the service's verdict
// (at most 600 s), reports success, failure or abandonment once, and deletes
// its staging folder when it finishes. Without an AirDrop service the send
// fails with code 1 of "Larkspire.AirDrop", and the failure is shown. Main
// thread only.

#include "AirDropStaging.h"

#include "Foundation/Scheduler.h"
#include "Platform/FileSharingServices.h"

#include <QUuid>

#include <exception>
#include <functional>

namespace larkspire {

// A failed send, in the error domain "Larkspire.AirDrop".
class AirDropShareError : public std::exception {
public:
    enum Code { serviceUnavailable = 1, itemsRefused = 2 };

    static QString domain() { return QStringLiteral("Larkspire.AirDrop"); }

    explicit AirDropShareError(Code code);
    Code code() const { return code_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    Code code_;
    QString description_;
    QByteArray what_;
};

class NotchAirDropShareSession {
public:
    static constexpr double verdictTimeoutSeconds = 600;

    struct Callbacks {
        std::function<void(const QUuid&)> onSuccess;
        std::function<void(const QUuid&, const QString& message)> onFailure;
        std::function<void(const QUuid&)> onAbandon;
        std::function<void()> onFinish;
        // Brings the program forward and shows the failure.
        std::function<void(const QString& message)> present;
    };

    NotchAirDropShareSession(QUuid identifier, ResolvedAirDropBatch batch, FileSharingServices& services,
        Scheduler& scheduler, Callbacks callbacks);
    NotchAirDropShareSession(const NotchAirDropShareSession&) = delete;
    NotchAirDropShareSession& operator=(const NotchAirDropShareSession&) = delete;

    const QUuid& identifier() const { return identifier_; }
    bool hasFinished() const { return hasFinished_; }
    void begin();

private:
    void send();
    void handle(FileSharingServices::Verdict verdict);
    void fail(const QString& message);
    void finish();

    QUuid identifier_;
    ResolvedAirDropBatch batch_;
    FileSharingServices& services_;
    Scheduler& scheduler_;
    Callbacks callbacks_;
    DelayedTask verdictTimeout_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool hasFinished_ = false;
};

} // namespace larkspire
