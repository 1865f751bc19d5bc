#pragma once

// Why a device proof could not be made: the vault failed (locked, absent or
// refusing; the stored key then stays and the next proof tries again), no
// key could be made, or signing failed.

#include <QtGlobal>

#include <exception>

namespace larkspire {

class DeviceProofFailure : public std::exception {
public:
    enum class Reason { vault, keyCreation, signing };

    DeviceProofFailure(Reason reason, qint32 keychainStatus = 0) : reason_(reason), keychainStatus_(keychainStatus) { }

    Reason reason() const { return reason_; }
    // The vault's status for a vault failure, else 0.
    qint32 keychainStatus() const { return keychainStatus_; }
    const char* what() const noexcept override { return "device proof unavailable"; }

private:
    Reason reason_;
    qint32 keychainStatus_;
};

} // namespace larkspire
