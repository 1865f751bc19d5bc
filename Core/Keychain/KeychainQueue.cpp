/*
 * Runs keychain work on a serial queue and hands each outcome to a callback on the main thread.
 * Reads have their own path because they carry a value; saves and removals share one that reports
 * a failure or nothing. A KeychainFailure thrown by the work is caught there and reaches the
 * callback as data.
 */
#include "Core/Keychain/KeychainQueue.h"

#include "Core/Keychain/KeychainStoring.h"
#include "Foundation/SerialQueueResult.h"
#include "Platform/SecretStore.h"

namespace larkspire {

KeychainQueue::KeychainQueue(KeychainStoring& keychain, QString label) : keychain_(keychain), queue_(std::move(label))
{
}

KeychainQueue::~KeychainQueue()
{
    close();
}

void KeychainQueue::read(const QString& account, const QObject* owner, ReadDone done)
{
    runThenOnMainThread<Read>(
        queue_, owner,
        [this, account]() -> Read {
            // Tested when the work runs, not when it is requested, so a read queued before closing
            // can still answer notAvailable without touching the keychain.
            if (isClosed_) {
                return {std::nullopt, KeychainFailure(KeychainStatus::notAvailable)};
            }
            try {
                return {keychain_.read(account), std::nullopt};
            } catch (const KeychainFailure& failure) {
                return {std::nullopt, failure};
            }
        },
        [done = std::move(done)](const Read& answer) { done(answer); });
}

void KeychainQueue::saveTyped(const QString& secret, const QString& account, const QObject* owner, ChangeDone done)
{
    // Captures copies of both strings, because the caller's references may be gone when the work
    // runs.
    change([this, secret, account] { keychain_.saveTyped(secret, account); }, owner, std::move(done));
}

void KeychainQueue::remove(const QString& account, const QObject* owner, ChangeDone done)
{
    change([this, account] { keychain_.remove(account); }, owner, std::move(done));
}

void KeychainQueue::change(std::function<void()> work, const QObject* owner, ChangeDone done)
{
    runThenOnMainThread<std::optional<KeychainFailure>>(
        queue_, owner,
        [this, work = std::move(work)]() -> std::optional<KeychainFailure> {
            if (isClosed_) {
                return KeychainFailure(KeychainStatus::notAvailable);
            }
            try {
                work();
                return std::nullopt;
            } catch (const KeychainFailure& failure) {
                return failure;
            }
        },
        [done = std::move(done)](const std::optional<KeychainFailure>& failure) { done(failure); });
}

} // namespace larkspire
