#pragma once

// A sender handle as a display identity: the contact's name (its full name,
// else its organisation, else the handle) and picture when access to the
// contacts is granted and one matches, else the handle itself. Found contacts
// are kept per handle (trimmed, lower case) for the resolver's life; a handle
// that matched none is asked again next time. Safe from any thread: the cache
// is locked, never while the store is asked.

#include "MessagesMessage.h"

#include "Platform/ContactsStore.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace larkspire {

class MessagesContactResolver {
public:
    explicit MessagesContactResolver(std::shared_ptr<const ContactsStore> contacts);

    MessagesSender sender(const QString& handle) const;

private:
    std::shared_ptr<const ContactsStore> contacts_;
    mutable std::mutex lock_;
    mutable QHash<QString, MessagesSender> cachedSenders_;
};

} // namespace larkspire
