#include "ClipboardSecretFingerprinter.h"

#include "Core/Keychain/KeychainFailure.h"
#include "Core/Keychain/KeychainVault.h"
#include "Foundation/Logging.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace larkspire {

LARKSPIRE_LOGGER(lcClipboardFingerprint, "larkspire.core.data")

const QString ClipboardSecretFingerprinter::keyService = QStringLiteral("com.tamberlowen.Larkspire.clipboard");
const QString ClipboardSecretFingerprinter::keyAccount = QStringLiteral("fingerprintKey");

namespace {

constexpr int keyBytes = 32;

} // namespace

ClipboardSecretFingerprinter::ClipboardSecretFingerprinter(KeychainVault* vault) : vault_(vault)
{
}

std::optional<QByteArray> ClipboardSecretFingerprinter::key()
{
    if (key_ || vault_ == nullptr) {
        return key_;
    }
    try {
        if (const auto stored = vault_->read(keyService, keyAccount)) {
            const QByteArray decoded = QByteArray::fromBase64(stored->toLatin1());
            if (decoded.size() == keyBytes) {
                key_ = decoded;
                return key_;
            }
            qCWarning(lcClipboardFingerprint) << "The stored fingerprint key is malformed; making a new one";
        }
        QByteArray fresh(keyBytes, Qt::Uninitialized);
        QRandomGenerator::system()->generate(fresh.begin(), fresh.end());
        vault_->save(QString::fromLatin1(fresh.toBase64()), keyService, keyAccount);
        key_ = fresh;
    } catch (const KeychainFailure& failure) {
        // Asked again at the next secret: the store may be locked or late.
        qCWarning(lcClipboardFingerprint)
            << "No fingerprint key, so nothing of a copied secret is kept:" << failure.description();
    }
    return key_;
}

ClipboardSecretFinding ClipboardSecretFingerprinter::keyed(ClipboardSecretFinding finding)
{
    const std::optional<QByteArray> secretKey = key();
    finding.fingerprint = secretKey ? QString::fromLatin1(QMessageAuthenticationCode::hash(
                                          finding.fingerprint.toUtf8(), *secretKey, QCryptographicHash::Sha256)
                                              .toHex())
                                    : QString();
    return finding;
}

} // namespace larkspire
