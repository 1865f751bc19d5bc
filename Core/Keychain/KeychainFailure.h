#pragma once

// A keychain operation that failed, with its keychain status code.

#include <QString>

#include <exception>
#include <string>

namespace larkspire {

class KeychainFailure : public std::exception {
public:
    explicit KeychainFailure(qint32 status);

    qint32 status() const { return status_; }
    // "Keychain operation failed (<status>)."
    QString description() const;
    const char* what() const noexcept override { return text_.c_str(); }

    bool operator==(const KeychainFailure& other) const { return status_ == other.status_; }

private:
    qint32 status_;
    std::string text_;
};

} // namespace larkspire
