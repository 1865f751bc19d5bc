#include "Core/Notch/NotchLiveActivityStack.h"

#include <algorithm>

namespace larkspire {

void NotchLiveActivityStack::update(NotchContentPointer item)
{
    const QString stackID = item->stackID();
    const auto existing = std::find_if(
        items_.begin(), items_.end(), [&](const NotchContentPointer& entry) { return entry->stackID() == stackID; });
    if (existing != items_.end()) {
        *existing = std::move(item);
    } else {
        items_.push_back(std::move(item));
    }
    sort();
}

void NotchLiveActivityStack::removeAll(const QString& id)
{
    std::erase_if(items_, [&](const NotchContentPointer& entry) { return entry->id() == id; });
}

void NotchLiveActivityStack::sort()
{
    // Each priority and id is read once per sort, not once per comparison.
    struct Entry {
        int priority;
        QString id;
        NotchContentPointer item;
    };
    std::vector<Entry> entries;
    entries.reserve(items_.size());
    for (NotchContentPointer& item : items_) {
        entries.push_back({item->priority(), item->id(), std::move(item)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        if (left.priority != right.priority) {
            return left.priority > right.priority;
        }
        return left.id < right.id;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        items_[i] = std::move(entries[i].item);
    }
}

NotchContentPointer NotchLiveActivityStack::first(const QString& id) const
{
    return firstWhere([&](const NotchContentProtocol& item) { return item.id() == id; });
}

NotchContentPointer NotchLiveActivityStack::firstWithStackID(const QString& stackID) const
{
    return firstWhere([&](const NotchContentProtocol& item) { return item.stackID() == stackID; });
}

} // namespace larkspire
