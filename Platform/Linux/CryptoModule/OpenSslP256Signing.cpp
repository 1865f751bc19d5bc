/*
 * Makes P-256 private keys and signs messages with them, keeping no key between calls: a key
 * travels as DER and is parsed anew by isKey() and sign(). sign() returns the public point
 * together with a fixed-width signature over the message's SHA-256 hash, or nothing if either part
 * fails.
 */
#include "Platform/Linux/CryptoModule/OpenSslP256Signing.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace larkspire {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

Key restoredKey(const QByteArray& der)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    // d2i_AutoPrivateKey moves the pointer it is given past what it read, so it gets a local one.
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
    // The buffer holds the private key, so it is wiped before it is freed; the returned copy is
    // the caller's to guard.
    OPENSSL_clear_free(bytes, static_cast<size_t>(length));
    return der;
}

// The 65-byte uncompressed point of the key; empty when it has none.
QByteArray publicPoint(EVP_PKEY* key)
{
    unsigned char* bytes = nullptr;
    const size_t length = EVP_PKEY_get1_encoded_public_key(key, &bytes);
    QByteArray point(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    OPENSSL_free(bytes);
    // 65 is the 0x04 marker plus two 32-byte coordinates. On failure the length is 0, so the size
    // test rejects it before at(0) is reached.
    if (point.size() != 65 || point.at(0) != 0x04) {
        return {};
    }
    return point;
}

// r then s, 32 bytes each, big-endian; empty when signing fails.
QByteArray rawSignature(EVP_PKEY* key, const QByteArray& message)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.constData());
    // Without an output buffer, EVP_DigestSign only reports the largest size a signature can have.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1
        || EVP_DigestSign(context.get(), nullptr, &length, data, static_cast<size_t>(message.size())) != 1) {
        return {};
    }
    QByteArray der(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &length, data,
            static_cast<size_t>(message.size()))
        != 1) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    // The second call set length to the bytes really written, which can be fewer than der holds
    // (say 70 of 72), so length is what gets parsed.
    std::unique_ptr<ECDSA_SIG, decltype(&ECDSA_SIG_free)> signature(
        d2i_ECDSA_SIG(nullptr, &bytes, static_cast<long>(length)), &ECDSA_SIG_free);
    if (!signature) {
        return {};
    }
    const BIGNUM* r = nullptr;
    const BIGNUM* s = nullptr;
    // r and s still belong to signature and must not be freed here.
    ECDSA_SIG_get0(signature.get(), &r, &s);
    QByteArray raw(64, '\0');
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    // DER drops leading zeros, so each number is padded on the left: a 31-byte r gets one zero
    // byte in front, and s still starts at offset 32.
    if (BN_bn2binpad(r, out, 32) != 32 || BN_bn2binpad(s, out + 32, 32) != 32) {
        return {};
    }
    return raw;
}

} // namespace

QByteArray OpenSslP256Signing::makeKey() const
{
    const Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    return key ? derOf(key.get()) : QByteArray();
}

bool OpenSslP256Signing::isKey(const QByteArray& der) const
{
    return restoredKey(der) != nullptr;
}

std::optional<P256Signing::Signed> OpenSslP256Signing::sign(const QByteArray& der, const QByteArray& message) const
{
    const Key key = restoredKey(der);
    if (!key) {
        return std::nullopt;
    }
    Signed made {publicPoint(key.get()), rawSignature(key.get(), message)};
    if (made.publicPoint.isEmpty() || made.signature.isEmpty()) {
        return std::nullopt;
    }
    return made;
}

} // namespace larkspire
