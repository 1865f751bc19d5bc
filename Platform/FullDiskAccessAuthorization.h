#pragma once

// Whether the program may read the mail and message stores of other
// applications in the user's home folder.

namespace larkspire {

class FullDiskAccessAuthorization {
public:
    virtual ~FullDiskAccessAuthorization() = default;
    virtual bool hasPermission() const = 0;

protected:
    FullDiskAccessAuthorization() = default;
    FullDiskAccessAuthorization(const FullDiskAccessAuthorization&) = default;
    FullDiskAccessAuthorization& operator=(const FullDiskAccessAuthorization&) = default;
};

} // namespace larkspire
