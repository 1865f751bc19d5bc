/*
 * Carries a keychain status as an exception with readable text.
 */
#include "Core/Keychain/KeychainFailure.h"

namespace larkspire {

// description() reads status_, so status_ must stay declared before text_.
KeychainFailure::KeychainFailure(qint32 status) : status_(status), text_(description().toStdString())
{
}

QString KeychainFailure::description() const
{
    return QStringLiteral("Keychain operation failed (%1).").arg(status_);
}

} // namespace larkspire
