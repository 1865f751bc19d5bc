#pragma once

// The user's contacts, asked by handle (an e-mail address when it holds "@",
// else a phone number). Nothing is asked while access is not granted.
//
// Implementations: InactiveContactsStore (Linux keeps no contacts store the
// program may read: access is never granted).

#include <QByteArray>
#include <QString>

#include <optional>

namespace larkspire {

struct StoredContact {
    QString fullName;
    QString organisation;
    std::optional<QByteArray> thumbnail;
};

class ContactsStore {
public:
    virtual ~ContactsStore() = default;
    virtual bool isAccessGranted() const = 0;
    // The first contact matching the handle; none when none does or the store fails.
    virtual std::optional<StoredContact> contact(const QString& handle) const = 0;

protected:
    ContactsStore() = default;
    ContactsStore(const ContactsStore&) = default;
    ContactsStore& operator=(const ContactsStore&) = default;
};

} // namespace larkspire
