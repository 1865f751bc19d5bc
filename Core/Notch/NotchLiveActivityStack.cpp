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
    entries_.clear();
    for (NotchContentPointer& item : items_) {
        entries_.push_back({item->priority(), item->id(), std::move(item)});
    }
    const auto before = [](const Entry& left, const Entry& right) {
        if (left.priority != right.priority) {
            return left.priority > right.priority;
        }
        return left.id < right.id;
    };
    // A stable insertion sort: the stack is short and nearly always sorted
    // already (one item changed), which it handles in one pass without allocating.
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(entries_[j], entries_[j - 1]); --j) {
            std::swap(entries_[j], entries_[j - 1]);
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        items_[i] = std::move(entries_[i].item);
    }
    entries_.clear();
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
