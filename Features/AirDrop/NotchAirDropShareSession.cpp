/*
 * Takes one share from the service checks to clean-up. begin sends the batch and arms a timeout; a
 * thrown error, the service's verdict or the timeout then leads to finish, which sets
 * hasFinished_. Verdicts and timeouts that come after that are dropped.
 */
#include "NotchAirDropShareSession.h"

namespace larkspire {

AirDropShareError::AirDropShareError(Code code)
    : code_(code),
      description_(code == serviceUnavailable ? QStringLiteral("AirDrop service is not available on this computer.")
                                              : QStringLiteral("These items cannot be shared via AirDrop.")),
      what_(description_.toUtf8())
{
}

NotchAirDropShareSession::NotchAirDropShareSession(QUuid identifier, ResolvedAirDropBatch batch,
    FileSharingServices& services, Scheduler& scheduler, Callbacks callbacks)
    : identifier_(identifier),
      batch_(std::move(batch)),
      services_(services),
      scheduler_(scheduler),
      callbacks_(std::move(callbacks))
{
}

void NotchAirDropShareSession::begin()
{
    try {
        send();
    } catch (const AirDropShareError& failure) {
        fail(failure.description());
        return;
    }
    // The verdict may arrive inside the share call itself. finish has then already run its cancel,
    // so a timeout armed now would stay pending.
    if (hasFinished_) {
        return;
    }
    // Silence counts as abandonment, not failure, so no message is presented.
    verdictTimeout_ = scheduler_.schedule(verdictTimeoutSeconds, [this] {
        if (!hasFinished_) {
            callbacks_.onAbandon(identifier_);
            finish();
        }
    });
}

void NotchAirDropShareSession::send()
{
    using Service = FileSharingServices::Service;
    if (!services_.exists(Service::airDrop)) {
        throw AirDropShareError(AirDropShareError::serviceUnavailable);
    }
    // Both checks throw before share is called, so no verdict is pending when begin reports the
    // failure.
    if (!services_.canShare(Service::airDrop, batch_.urls)) {
        throw AirDropShareError(AirDropShareError::itemsRefused);
    }
    // The callback holds only a weak reference to alive_, so a verdict that outlasts the session
    // is dropped before it touches `this`.
    services_.share(Service::airDrop, batch_.urls,
        [this, alive = std::weak_ptr<bool>(alive_)](FileSharingServices::Verdict verdict) {
            if (!alive.expired()) {
                handle(std::move(verdict));
            }
        });
}

void NotchAirDropShareSession::handle(FileSharingServices::Verdict verdict)
{
    if (hasFinished_) {
        return;
    }
    switch (verdict.kind) {
    case FileSharingServices::Verdict::Kind::shared:
        callbacks_.onSuccess(identifier_);
        finish();
        return;
    case FileSharingServices::Verdict::Kind::cancelled:
        callbacks_.onAbandon(identifier_);
        finish();
        return;
    case FileSharingServices::Verdict::Kind::failed:
        break;
    }
    fail(verdict.message);
}

void NotchAirDropShareSession::fail(const QString& message)
{
    callbacks_.onFailure(identifier_, message);
    callbacks_.present(message);
    finish();
}

void NotchAirDropShareSession::finish()
{
    if (hasFinished_) {
        return;
    }
    // Set before the steps below, so a callback that leads back into finish stops at the check
    // above.
    hasFinished_ = true;
    verdictTimeout_.cancel();
    AirDropStaging::removeBatch(batch_);
    callbacks_.onFinish();
}

} // namespace larkspire
