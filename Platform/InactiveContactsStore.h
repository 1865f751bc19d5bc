#pragma once

// Contacts that may not be read: access is never granted.

#include "Platform/ContactsStore.h"

namespace larkspire {

class InactiveContactsStore final : public ContactsStore {
public:
    bool isAccessGranted() const override { return false; }
    std::optional<StoredContact> contact(const QString&) const override { return std::nullopt; }
};

} // namespace larkspire
