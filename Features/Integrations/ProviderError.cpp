/*
 * Turns each provider error case into the sentence shown to the user.
 */
#include "ProviderError.h"

namespace larkspire {

QString providerErrorMessage(ProviderError error)
{
    // With no default label, compilers that check enum switches can point out a newly added case
    // that has no message.
    switch (error) {
    case ProviderError::disconnected:
        return QStringLiteral("Connect this provider in the integration settings.");
    case ProviderError::invalidResponse:
        return QStringLiteral("The provider returned an unsupported response. Previous data is unchanged.");
    case ProviderError::incompleteHistory:
        return QStringLiteral("The provider history is incomplete. Previous data is unchanged.");
    case ProviderError::unauthorized:
        return QStringLiteral("Check the API key and its read permissions.");
    case ProviderError::rateLimited:
        return QStringLiteral("The provider is rate limiting requests. Try again later.");
    case ProviderError::unavailable:
        return QStringLiteral("The provider is temporarily unavailable.");
    }
    // Reached only by a value outside the enumerators, which gets an empty text.
    return {};
}

} // namespace larkspire
