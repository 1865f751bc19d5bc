#include "Core/Notch/NotchLiveActivityStack.h"

#include <algorithm>

namespace larkspire {

void NotchLiveActivityStack::update(NotchContentPointer item)
{
    Entry entry {item->id(), item->stackID()};
    const auto existing = std::find_if(
        entries_.begin(), entries_.end(), [&](const Entry& held) { return held.stackID == entry.stackID; });
    if (existing != entries_.end()) {
        // The same id under the priority read last keeps the order as it was.
        if (existing->id == entry.id) {
            entry.priority = existing->priority;
        } else {
            isInOrder_ = false;
        }
        items_[existing - entries_.begin()] = std::move(item);
        *existing = std::move(entry);
    } else {
        items_.push_back(std::move(item));
        entries_.push_back(std::move(entry));
        isInOrder_ = false;
    }
    sort();
}

void NotchLiveActivityStack::removeAll(const QString& id)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id != id) {
            items_[kept] = std::move(items_[i]);
            entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    items_.resize(kept);
    entries_.resize(kept);
}

void NotchLiveActivityStack::sort()
{
    bool prioritiesHeld = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int priority = items_[i]->priority();
        prioritiesHeld = prioritiesHeld && priority == entries_[i].priority;
        entries_[i].priority = priority;
    }
    // Nearly always one item was sent again with its priority unchanged: the
    // stack is in order then, and no id need be compared.
    if (isInOrder_ && prioritiesHeld) {
        return;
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
            std::swap(items_[j], items_[j - 1]);
        }
    }
    isInOrder_ = true;
}

NotchContentPointer NotchLiveActivityStack::first(const QString& id) const
{
    return firstWhoseID([&](const QString& held) { return held == id; });
}

NotchContentPointer NotchLiveActivityStack::firstWithStackID(const QString& stackID) const
{
    return firstEntryWhere([&](const Entry& entry) { return entry.stackID == stackID; });
}

} // namespace larkspire
