/*
 * Keeps shared entries in one list: observe() appends, post() calls those whose name matches and
 * then drops dead ones of every name.
 */
#include "Foundation/NotificationCenter.h"

namespace larkspire {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString& name, QObject* sender, const QVariantMap& userInfo)
{
    const Notification notification {name, sender, userInfo};
    // Copy first: an observer may observe, cancel or post again.
    const auto snapshot = entries_;
    for (const auto& entry : snapshot) {
        // Liveness is checked at each entry's turn, so an observer cancelled by an earlier handler
        // is skipped in this same post.
        if (entry->name == name && entry->isLive()) {
            entry->handler(notification);
        }
    }
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return !entry->isLive(); });
}

Subscription NotificationCenter::observe(const QString& name, const QObject* owner, Handler handler)
{
    auto entry = std::make_shared<Entry>();
    entry->name = name;
    entry->active = std::make_shared<bool>(true);
    entry->owner = owner;
    // Tells no owner from a destroyed one; the QPointer is null in both cases.
    entry->hasOwner = owner != nullptr;
    entry->handler = std::move(handler);
    entries_.push_back(entry);
    return Subscription(entry->active);
}

} // namespace larkspire
