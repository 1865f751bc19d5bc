/*
 * Turns a request's path and subject into a signed envelope. The key is fetched, or made, under a
 * lock; then the canonical text is built with a new timestamp and nonce, and its UTF-8 bytes are
 * signed. Failures of the vault, of key making and of signing come out as DeviceProofFailure,
 * which the asynchronous entry point logs and turns into an empty answer.
 */
#include "DeviceProof.h"

#include "DeviceProofFailure.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Foundation/Logging.h"
#include "Platform/P256Signing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QUuid>

#include <memory>

namespace larkspire {
namespace {

LARKSPIRE_LOGGER(lcDeviceProof, "larkspire.feature.smart")

template <typename Work> auto vaultCall(Work&& work)
{
    try {
        return work();
    } catch (const KeychainFailure& failure) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::vault, failure.status());
    }
}

} // namespace

DeviceProof::DeviceProof(KeychainStoring& keychain, const P256Signing& signing) : keychain_(keychain), signing_(signing)
{
    // At most two proofs run at once; more wait in the pool's queue.
    pool_.setMaxThreadCount(2);
}

QString DeviceProof::base64UTF8(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString DeviceProof::smartCanonicalMessage(
    const QString& path, qint64 timestamp, const QString& nonce, const SmartProofSubject& subject)
{
    // Base64 keeps a line feed inside free text from adding a line: "a\nb" becomes the single line
    // "YQpi". The bare word null cannot be mistaken for an encoded name, because it decodes to
    // bytes that are not valid UTF-8.
    QStringList lines {QString::fromLatin1(contextTag), QStringLiteral("POST"), path, QString::number(timestamp), nonce,
        subject.appVersion, subject.appBuild, subject.deviceID, base64UTF8(subject.text),
        subject.sourceApp ? base64UTF8(*subject.sourceApp) : QStringLiteral("null"),
        QString::number(subject.localHints.size())};
    for (const QString& hint : subject.localHints) {
        lines.append(base64UTF8(hint));
    }
    return lines.join(u'\n');
}

QByteArray DeviceProof::keyLocked()
{
    const QString account = QString::fromLatin1(keyAccount);
    const std::optional<QString> stored = vaultCall([&] { return keychain_.read(account); });
    if (stored) {
        // With this option a stray character counts as damage; by default Qt skips such characters
        // and could return other bytes.
        const auto decoded
            = QByteArray::fromBase64Encoding(stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && signing_.isKey(*decoded)) {
            return *decoded;
        }
        // Damaged or not a P-256 key: replaced by a new one.
        vaultCall([&] { keychain_.remove(account); });
    }
    const QByteArray der = signing_.makeKey();
    if (der.isEmpty()) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::keyCreation);
    }
    // Saved before it is returned: if the vault refuses, the exception stops the proof, so nothing
    // is signed with a key that later proofs could not load.
    vaultCall([&] { keychain_.save(QString::fromLatin1(der.toBase64()), account); });
    return der;
}

DeviceProofEnvelope DeviceProof::smartEnvelopeSync(const QString& path, const SmartProofSubject& subject)
{
    QByteArray der;
    {
        const std::lock_guard guard(keyLock_);
        der = keyLocked();
    }
    // The time and nonce are taken once and used in both the message and the envelope; values read
    // again for the envelope would not match the signature.
    const qint64 timestamp = QDateTime::currentMSecsSinceEpoch();
    const QString nonce = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    const QByteArray message = smartCanonicalMessage(path, timestamp, nonce, subject).toUtf8();
    const std::optional<P256Signing::Signed> made = signing_.sign(der, message);
    // The key bytes are overwritten before the result is checked, so this happens whether or not
    // signing worked.
    der.fill('\0');
    if (!made) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    return DeviceProofEnvelope {
        .version = 1,
        .publicKey = QString::fromLatin1(made->publicPoint.toBase64()),
        .timestamp = timestamp,
        .nonce = nonce,
        .signature = QString::fromLatin1(made->signature.toBase64()),
    };
}

void DeviceProof::smartEnvelope(const QString& path, const SmartProofSubject& subject, QObject* context,
    std::function<void(std::optional<DeviceProofEnvelope>)> done)
{
    pool_.start([this, path, subject, guard = QPointer(context), done = std::move(done)] {
        std::optional<DeviceProofEnvelope> envelope;
        try {
            envelope = smartEnvelopeSync(path, subject);
        } catch (const DeviceProofFailure& failure) {
            qCWarning(lcDeviceProof) << "no device proof: reason" << static_cast<int>(failure.reason())
                                     << "keychain status" << failure.keychainStatus();
        }
        // Queued to the application object and not to the context, which may be deleted while the
        // proof runs; the guard is then tested where `done` is called.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, envelope] {
                if (guard) {
                    done(envelope);
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace larkspire
