#pragma once

// How an integration provider fails: one of six cases, each with the message
// the user reads, or a failure of the transfer itself (network, TLS, time-out,
// cancellation), which stays apart and keeps the network layer's own code, or
// of a local store.

#include <QNetworkReply>
#include <QString>

#include <optional>
#include <variant>

namespace larkspire {

enum class ProviderError {
    disconnected,
    invalidResponse,
    incompleteHistory,
    unauthorized,
    rateLimited,
    unavailable,
};

QString providerErrorMessage(ProviderError error);

struct TransferFailure {
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString description;
};

// A local store that failed on the way (the keychain, the database, a file).
struct LocalFailure {
    QString description;
};

using ProviderFailure = std::variant<ProviderError, TransferFailure, LocalFailure>;

// A value or the reason there is none.
template <typename T> class ProviderResult {
public:
    ProviderResult(T value) : outcome_(std::move(value)) { }
    ProviderResult(ProviderError error) : outcome_(ProviderFailure(error)) { }
    ProviderResult(ProviderFailure failure) : outcome_(std::move(failure)) { }

    bool hasValue() const { return std::holds_alternative<T>(outcome_); }
    const T& value() const { return std::get<T>(outcome_); }
    T& value() { return std::get<T>(outcome_); }
    const ProviderFailure& failure() const { return std::get<ProviderFailure>(outcome_); }
    // The provider's own case; none for a transfer failure or a value.
    std::optional<ProviderError> providerError() const
    {
        if (hasValue() || !std::holds_alternative<ProviderError>(failure())) {
            return std::nullopt;
        }
        return std::get<ProviderError>(failure());
    }

private:
    std::variant<T, ProviderFailure> outcome_;
};

} // namespace larkspire
