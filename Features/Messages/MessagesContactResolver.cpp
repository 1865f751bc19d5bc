/*
 * Looks a handle up in the cache, then in the contacts store, and remembers what it finds.
 */
#include "MessagesContactResolver.h"

namespace larkspire {

MessagesContactResolver::MessagesContactResolver(std::shared_ptr<const ContactsStore> contacts)
    : contacts_(std::move(contacts))
{
}

MessagesSender MessagesContactResolver::sender(const QString& handle) const
{
    const QString trimmed = handle.trimmed();
    const MessagesSender fallback {trimmed, trimmed, std::nullopt, false};
    // Access is checked ahead of the cache, so remembered names are not shown while access is off.
    if (trimmed.isEmpty() || !contacts_->isAccessGranted()) {
        return fallback;
    }
    const QString key = trimmed.toLower();
    {
        const std::lock_guard guard(lock_);
        if (const auto cached = cachedSenders_.constFind(key); cached != cachedSenders_.cend()) {
            return *cached;
        }
    }
    const std::optional<StoredContact> contact = contacts_->contact(trimmed);
    if (!contact) {
        return fallback;
    }
    QString name = contact->fullName.trimmed();
    if (name.isEmpty()) {
        name = contact->organisation.trimmed();
    }
    const MessagesSender resolved {trimmed, name.isEmpty() ? trimmed : name, contact->thumbnail, true};
    // The lock was released during the lookup, so two threads may both ask for one handle; the
    // later insert simply replaces the earlier.
    const std::lock_guard guard(lock_);
    cachedSenders_.insert(key, resolved);
    return resolved;
}

} // namespace larkspire
