#include "DeviceProof.h"

#include "DeviceProofFailure.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainStoring.h"
#include "Foundation/Logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QUuid>

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace larkspire {
namespace {

LARKSPIRE_LOGGER(lcDeviceProof, "larkspire.feature.smart")

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

Key restoredKey(const QByteArray& der)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    Key key(d2i_AutoPrivateKey(nullptr, &bytes, der.size()));
    if (key && (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_EC || EVP_PKEY_get_bits(key.get()) != 256)) {
        key.reset();
    }
    return key;
}

QByteArray derOf(EVP_PKEY* key)
{
    unsigned char* bytes = nullptr;
    const int length = i2d_PrivateKey(key, &bytes);
    if (length <= 0) {
        return {};
    }
    QByteArray der(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_clear_free(bytes, static_cast<size_t>(length));
    return der;
}

// The 65-byte uncompressed point of the key.
QByteArray publicPoint(EVP_PKEY* key)
{
    unsigned char* bytes = nullptr;
    const size_t length = EVP_PKEY_get1_encoded_public_key(key, &bytes);
    QByteArray point(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    OPENSSL_free(bytes);
    if (point.size() != 65 || point.at(0) != 0x04) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    return point;
}

// r then s, 32 bytes each, big-endian.
QByteArray rawSignature(EVP_PKEY* key, const QByteArray& message)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.constData());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1
        || EVP_DigestSign(context.get(), nullptr, &length, data, static_cast<size_t>(message.size())) != 1) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    QByteArray der(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &length, data,
            static_cast<size_t>(message.size()))
        != 1) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(
        d2i_ECDSA_SIG(nullptr, &bytes, static_cast<long>(length)), &ECDSA_SIG_free);
    if (!signature) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    ECDSA_SIG_get0(signature.get(), &r, &s);
    QByteArray raw(64, '\0');
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    if (BN_bn2binpad(r, out, 32) != 32 || BN_bn2binpad(s, out + 32, 32) != 32) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    return raw;
}

template <typename Work> auto vaultCall(Work&& work)
{
    try {
        return work();
    } catch (const KeychainFailure& failure) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::vault, failure.status());
    }
}

} // namespace

DeviceProof::DeviceProof(KeychainStoring& keychain) : keychain_(keychain)
{
    pool_.setMaxThreadCount(2);
}

QString DeviceProof::base64UTF8(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString DeviceProof::smartCanonicalMessage(
    const QString& path, qint64 timestamp, const QString& nonce, const SmartProofSubject& subject)
{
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
        const auto decoded
            = QByteArray::fromBase64Encoding(stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && restoredKey(*decoded)) {
            return *decoded;
        }
        // Damaged or not a P-256 key: replaced by a new one.
        vaultCall([&] { keychain_.remove(account); });
    }
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    const QByteArray der = key ? derOf(key.get()) : QByteArray();
    if (der.isEmpty()) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::keyCreation);
    }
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
    const Key key = restoredKey(der);
    der.fill('\0');
    if (!key) {
        throw DeviceProofFailure(DeviceProofFailure::Reason::signing);
    }
    const qint64 timestamp = QDateTime::currentMSecsSinceEpoch();
    const QString nonce = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    const QByteArray message = smartCanonicalMessage(path, timestamp, nonce, subject).toUtf8();
    return DeviceProofEnvelope {
        .version = 1,
        .publicKey = QString::fromLatin1(publicPoint(key.get()).toBase64()),
        .timestamp = timestamp,
        .nonce = nonce,
        .signature = QString::fromLatin1(rawSignature(key.get(), message).toBase64()),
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
