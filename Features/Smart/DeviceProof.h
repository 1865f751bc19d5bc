#pragma once

// Signs Smart requests with the device's P-256 key. The private key lives
// only in the keychain vault (service "com.tamberlowen.Larkspire.device",
// account "device-signing-key"), as the standard Base64 of its DER form on
// one line; it is made on first use and read from the vault for every
// proof. A record that does not decode or restore is replaced by a new key; a
// vault that fails (locked, absent) fails the proof and keeps the record.
//
// The proof signs, with ECDSA over SHA-256, the canonical message: the lines
//   "Larkspire-Smart-Proof-v1", "POST", path, timestamp, nonce, app version,
//   app build, device id, Base64 of the text, Base64 of the source
//   application (else "null"), the number of hints, then each hint in Base64,
// joined by a line feed with none after the last.
//
// One lock serialises loading and making the key, so two first proofs make
// one key; signing runs outside it. smartEnvelope() does the work on a pool
// thread of its own and answers on the main thread.

#include "DeviceProofEnvelope.h"
#include "SmartProofSubject.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <mutex>
#include <optional>

namespace larkspire {

class KeychainStoring;
class P256Signing;

class DeviceProof {
public:
    static constexpr const char* keychainService = "com.tamberlowen.Larkspire.device";
    static constexpr const char* keyAccount = "device-signing-key";
    static constexpr const char* contextTag = "Larkspire-Smart-Proof-v1";

    // `keychain` is the vault service above; it and `signing` must outlive every proof in flight.
    DeviceProof(KeychainStoring& keychain, const P256Signing& signing);

    // Throws DeviceProofFailure. Blocks on the vault: not for the main thread.
    DeviceProofEnvelope smartEnvelopeSync(const QString& path, const SmartProofSubject& subject);
    // Runs smartEnvelopeSync() off the main thread; `done` gets the envelope,
    // or none on failure, on the main thread, unless `context` is gone by then.
    void smartEnvelope(const QString& path, const SmartProofSubject& subject, QObject* context,
        std::function<void(std::optional<DeviceProofEnvelope>)> done);

    static QString smartCanonicalMessage(
        const QString& path, qint64 timestamp, const QString& nonce, const SmartProofSubject& subject);
    static QString base64UTF8(const QString& text);

private:
    // The DER of the key, loaded, repaired or made; the caller holds keyLock_.
    QByteArray keyLocked();

    KeychainStoring& keychain_;
    const P256Signing& signing_;
    std::mutex keyLock_;
    // Destroyed first, waiting for the proofs in flight.
    QThreadPool pool_;
};

} // namespace larkspire
