/*
 * Checks that DeviceProof makes one signing key, keeps it in a keychain and signs a canonical text
 * with it. A proof reads or creates the key under "device-signing-key", joins path, timestamp,
 * nonce and subject into lines, and returns the signature with the public key in an envelope. The
 * signatures are verified by the openssl command, independently of the signing code. Most tests
 * use an in-memory keychain and the synchronous call; two run the asynchronous call against
 * libsecret on a private session bus, with and without a Secret Service behind it.
 */
#include "Features/Smart/DeviceProof.h"
#include "Features/Smart/DeviceProofFailure.h"

#include "Core/Keychain/KeychainVault.h"
#include "Core/Keychain/LocalKeychain.h"
#include "Core/Keychain/SecretServiceSession.h"
#include "Platform/InactiveP256Signing.h"
#include "Platform/Linux/CryptoModule/OpenSslP256Signing.h"
#include "Platform/Linux/KeychainModule/LibsecretSecretStore.h"

#include "MemoryKeychain.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace larkspire::testing {
namespace {

const OpenSslP256Signing signing;

// Chosen for the edge cases of the message: a text with a character outside ASCII, an absent
// source application and an empty list of hints.
const SmartProofSubject proofSubject {QStringLiteral("1.4"), QStringLiteral("77"),
    QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"), QStringLiteral("caf\u00E9"), std::nullopt, {}};

// Checks the envelope's signature over the canonical message with the openssl command.
bool opensslVerifies(const DeviceProofEnvelope& envelope, const QString& path, const SmartProofSubject& signed_)
{
    QTemporaryDir folder;
    const QByteArray point = QByteArray::fromBase64(envelope.publicKey.toLatin1());
    const QByteArray raw = QByteArray::fromBase64(envelope.signature.toLatin1());
    // SubjectPublicKeyInfo of a P-256 point: the fixed prefix, then the 65 bytes.
    const QByteArray spki = QByteArray::fromHex("3059301306072a8648ce3d020106082a8648ce3d030107034200") + point;
    // Encodes an unsigned big-endian number as a DER INTEGER, which is signed and must be as short
    // as possible. It expects at least one byte.
    const auto integer = [](QByteArray value) -> QByteArray {
        // A leading zero goes unless the next byte has its top bit set, where the zero keeps the
        // number positive. 00 00 8F becomes 00 8F and is written as 02 02 00 8F.
        while (value.size() > 1 && value.at(0) == 0 && !(static_cast<uchar>(value.at(1)) & 0x80)) {
            value.remove(0, 1);
        }
        // A set top bit would read as a negative number, so 8F 01 is written as 02 03 00 8F 01.
        if (static_cast<uchar>(value.at(0)) & 0x80) {
            value.prepend('\0');
        }
        return QByteArray(1, 0x02) + QByteArray(1, static_cast<char>(value.size())) + value;
    };
    // The envelope carries the two numbers of the ECDSA signature side by side, 32 bytes each, but
    // openssl expects them as a DER sequence.
    const QByteArray sequence = integer(raw.left(32)) + integer(raw.mid(32));
    // One length byte is enough: each integer takes at most 2 + 33 bytes, so the sequence stays
    // within 70, below the 128 where DER needs a longer form.
    const QByteArray der = QByteArray(1, 0x30) + QByteArray(1, static_cast<char>(sequence.size())) + sequence;
    const auto write = [&folder](const QString& name, const QByteArray& data) {
        QFile file(folder.filePath(name));
        // The file is closed as the lambda returns, so the data is on disk before openssl opens
        // it.
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    };
    // Rebuilt from the caller's path and subject, with only the timestamp and nonce taken from the
    // envelope. A path other than the signed one therefore fails to verify.
    const QByteArray message
        = DeviceProof::smartCanonicalMessage(path, envelope.timestamp, envelope.nonce, signed_).toUtf8();
    if (!write("key.der", spki) || !write("sig.der", der) || !write("message", message)) {
        return false;
    }
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
        {"dgst", "-sha256", "-keyform", "DER", "-verify", folder.filePath("key.der"), "-signature",
            folder.filePath("sig.der"), folder.filePath("message")});
    // False covers a bad signature as well as an openssl that is missing or takes over 10 s.
    return openssl.waitForFinished(10000) && openssl.exitCode() == 0;
}

TEST(DeviceProofTest, TheCanonicalMessage)
{
    SmartProofSubject withHints = proofSubject;
    // A present but empty value, unlike the nullopt in proofSubject, which is written as the word
    // null.
    withHints.sourceApp = QString();
    withHints.localHints = {QStringLiteral("code"), QStringLiteral("url")};
    // The text is encoded from its UTF-8 bytes 63 61 66 C3 A9, which gives Y2Fmw6k=. The last line
    // is the number of hints, here 0.
    EXPECT_EQ(DeviceProof::smartCanonicalMessage(
                  QStringLiteral("/v1/smart/evaluate"), 1700000000123, QStringLiteral("nonce"), proofSubject),
        QStringLiteral("Larkspire-Smart-Proof-v1\nPOST\n/v1/smart/evaluate\n1700000000123\nnonce\n1.4\n77\n"
                       "0f8fad5b-d9cb-469f-a165-70867728950e\nY2Fmw6k=\nnull\n0"));
    const QStringList lines
        = DeviceProof::smartCanonicalMessage(QStringLiteral("/p"), 1, QStringLiteral("n"), withHints).split(u'\n');
    // Eleven lines are fixed, the last of them the hint count, and each of the two hints adds one.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[9], QString()) << "an empty source application is an empty line, not null";
    EXPECT_EQ(lines[10], QStringLiteral("2"));
    EXPECT_EQ(lines[11], QStringLiteral("Y29kZQ=="));
    EXPECT_EQ(DeviceProof::base64UTF8(QString()), QString());
}

TEST(DeviceProofTest, TheKeyIsMadeOnceKeptAsOneLineAndTheSignatureVerifies)
{
    MemoryKeychain keychain;
    DeviceProof proof(keychain, signing);
    const DeviceProofEnvelope first = proof.smartEnvelopeSync(QStringLiteral("/v1/smart/evaluate"), proofSubject);
    const DeviceProofEnvelope second = proof.smartEnvelopeSync(QStringLiteral("/v1/smart/evaluate"), proofSubject);

    ASSERT_TRUE(keychain.secrets.contains(QStringLiteral("device-signing-key")));
    EXPECT_EQ(keychain.saves, 1);
    EXPECT_FALSE(keychain.secrets.value(QStringLiteral("device-signing-key")).contains(u'\n'));
    EXPECT_EQ(first.publicKey, second.publicKey);
    EXPECT_NE(first.nonce, second.nonce);
    EXPECT_NE(first.signature, second.signature);
    // A 65-byte point and a 64-byte signature both need 22 groups of three bytes, so each comes to
    // 88 base64 characters.
    EXPECT_EQ(first.publicKey.size(), 88);
    EXPECT_EQ(first.signature.size(), 88);
    EXPECT_EQ(first.version, 1);
    EXPECT_EQ(first.nonce, first.nonce.toLower());
    // The length of a UUID written with hyphens and without braces.
    EXPECT_EQ(first.nonce.size(), 36);
    EXPECT_NEAR(static_cast<double>(first.timestamp), static_cast<double>(QDateTime::currentMSecsSinceEpoch()), 5000);
    EXPECT_TRUE(opensslVerifies(first, QStringLiteral("/v1/smart/evaluate"), proofSubject));
    // Means something only after the check above: that one shows openssl runs and accepts this
    // envelope, so the refusal here is due to the path.
    EXPECT_FALSE(opensslVerifies(first, QStringLiteral("/v1/smart/other"), proofSubject));
}

TEST(DeviceProofTest, ADamagedRecordIsReplacedAndALockedVaultKeepsIt)
{
    MemoryKeychain keychain;
    // The asterisk is outside the base64 alphabet, so the record cannot be decoded to a key and a
    // new one must take its place.
    keychain.secrets.insert(QStringLiteral("device-signing-key"), QStringLiteral("not*base64"));
    DeviceProof proof(keychain, signing);
    const DeviceProofEnvelope envelope = proof.smartEnvelopeSync(QStringLiteral("/p"), proofSubject);
    EXPECT_NE(keychain.secrets.value(QStringLiteral("device-signing-key")), QStringLiteral("not*base64"));
    EXPECT_TRUE(opensslVerifies(envelope, QStringLiteral("/p"), proofSubject));

    const QString kept = keychain.secrets.value(QStringLiteral("device-signing-key"));
    keychain.failure = -25308;
    try {
        // The same object has just made a valid proof, so this failure also shows that the key is
        // read from the keychain for each proof. An unreadable vault must not be taken for an
        // empty one, or a new key would overwrite the kept one.
        proof.smartEnvelopeSync(QStringLiteral("/p"), proofSubject);
        ADD_FAILURE() << "a locked vault made a proof";
    } catch (const DeviceProofFailure& failure) {
        EXPECT_EQ(failure.reason(), DeviceProofFailure::Reason::vault);
        EXPECT_EQ(failure.keychainStatus(), -25308);
    }
    keychain.failure.reset();
    EXPECT_EQ(keychain.secrets.value(QStringLiteral("device-signing-key")), kept);
}

TEST(DeviceProofTest, TwoFirstProofsAtOnceMakeOneKey)
{
    MemoryKeychain keychain;
    DeviceProof proof(keychain, signing);
    DeviceProofEnvelope left;
    DeviceProofEnvelope right;
    // Both threads find the keychain empty unless reading and creating the key happen as one step.
    // Either may come first, so the test compares the keys without expecting an order.
    std::thread one([&] { left = proof.smartEnvelopeSync(QStringLiteral("/p"), proofSubject); });
    std::thread two([&] { right = proof.smartEnvelopeSync(QStringLiteral("/p"), proofSubject); });
    // The envelopes are written by the threads and may be read only after both joins.
    one.join();
    two.join();
    EXPECT_EQ(left.publicKey, right.publicKey);
    EXPECT_EQ(keychain.saves, 1);
}

TEST(DeviceProofTest, TheKeyLivesInTheSecretService)
{
    if (!SecretServiceSession::unavailableReason().isEmpty()) {
        // A missing Secret Service fails the test instead of skipping it, so the lack cannot go
        // unnoticed.
        FAIL() << SecretServiceSession::unavailableReason().toStdString();
    }
    SecretServiceSession session;
    ASSERT_TRUE(session.isRunning()) << session.failure().toStdString();
    LibsecretSecretStore store;
    KeychainVault vault(store);
    LocalKeychain keychain(QString::fromLatin1(DeviceProof::keychainService), vault);
    DeviceProof proof(keychain, signing);

    std::optional<DeviceProofEnvelope> envelope;
    bool answered = false;
    QObject context;
    proof.smartEnvelope(
        QStringLiteral("/v1/smart/evaluate"), proofSubject, &context, [&](std::optional<DeviceProofEnvelope> made) {
            envelope = std::move(made);
            answered = true;
        });
    // The answer arrives through the event loop, which qWaitFor keeps running while it waits.
    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 20000));
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(opensslVerifies(*envelope, QStringLiteral("/v1/smart/evaluate"), proofSubject));

    // A vault of a new run reads the same key from the keyring.
    KeychainVault later(store);
    LocalKeychain laterKeychain(QString::fromLatin1(DeviceProof::keychainService), later);
    // A second vault, keychain and proof share only the store with the first, so an equal public
    // key must have come from the keyring.
    EXPECT_EQ(DeviceProof(laterKeychain, signing).smartEnvelopeSync(QStringLiteral("/p"), proofSubject).publicKey,
        envelope->publicKey);
}

TEST(DeviceProofTest, WithoutASecretServiceNoProofIsMadeAndNothingKept)
{
    // The session's own data folder names a keyring its bus starts on demand;
    // this bus is started with an empty one, so no Secret Service can come.
    testing::TemporaryFolder noServices;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(noServices.path()));
    PrivateSessionBus bus;
    // The bus took its environment when it started, so the variable can go back at once and the
    // rest of the test sees the usual data folder.
    qputenv("XDG_DATA_HOME", previousData);
    ASSERT_TRUE(bus.isRunning());
    const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    {
        // The inner block destroys the store and everything built on it before the old bus address
        // is restored.
        LibsecretSecretStore store;
        KeychainVault vault(store);
        LocalKeychain keychain(QString::fromLatin1(DeviceProof::keychainService), vault);
        DeviceProof proof(keychain, signing);
        std::optional<DeviceProofEnvelope> envelope;
        bool answered = false;
        QObject context;
        proof.smartEnvelope(QStringLiteral("/p"), proofSubject, &context, [&](std::optional<DeviceProofEnvelope> made) {
            envelope = std::move(made);
            answered = true;
        });
        // EXPECT rather than ASSERT, because ASSERT returns from the test at once and would leave
        // the private bus address set for the tests that follow.
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, 30000));
        // The failure is still answered: the callback runs with no envelope, so a caller is not
        // left waiting.
        EXPECT_FALSE(envelope);
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
}

TEST(DeviceProofTest, WithoutTheCryptographyNoKeyIsMadeOrKept)
{
    MemoryKeychain keychain;
    const InactiveP256Signing none;
    DeviceProof proof(keychain, none);
    try {
        proof.smartEnvelopeSync(QStringLiteral("/p"), proofSubject);
        ADD_FAILURE() << "a proof without a key";
    } catch (const DeviceProofFailure& failure) {
        EXPECT_EQ(failure.reason(), DeviceProofFailure::Reason::keyCreation);
    }
    // Key creation fails before anything is saved, so no unusable record is left behind for a
    // later run.
    EXPECT_FALSE(keychain.secrets.contains(QStringLiteral("device-signing-key")));
}

} // namespace
} // namespace larkspire::testing
