#pragma once

// The live activities that want the notch, one entry per stackID, kept in
// stack order: higher priority first, equal priorities by ascending id, equal
// ids in their current order. Priorities are read from the items at every
// sort, so a changed user override places an item at the next sort. Items are
// immutable, so each one's id and stackID are read once, when it is added.

#include "Core/Notch/NotchContentProtocol.h"

#include <vector>

namespace larkspire {

class NotchLiveActivityStack {
public:
    // Replaces the entry with the item's stackID in its place, or appends the item; then sorts.
    void update(NotchContentPointer item);
    // Removes every item with this id, keeping the order of the rest.
    void removeAll(const QString& id);
    void sort();

    // The first item in stack order with this id, or null.
    NotchContentPointer first(const QString& id) const;
    NotchContentPointer firstWithStackID(const QString& stackID) const;
    bool contains(const QString& id) const { return first(id) != nullptr; }
    // The first item in stack order for whose id `accept(id)` is true, or null.
    template <typename Predicate> NotchContentPointer firstWhoseID(Predicate accept) const
    {
        return firstEntryWhere([&](const Entry& entry) { return accept(entry.id); });
    }

    const std::vector<NotchContentPointer>& items() const { return items_; }

private:
    struct Entry {
        QString id;
        QString stackID;
        // Read at each sort.
        int priority = 0;
    };

    template <typename Predicate> NotchContentPointer firstEntryWhere(Predicate accept) const
    {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (accept(entries_[i])) {
                return items_[i];
            }
        }
        return nullptr;
    }

    // Parallel, in stack order.
    std::vector<NotchContentPointer> items_;
    std::vector<Entry> entries_;
    // The entries are in order by the priorities they hold; removals keep it.
    bool isInOrder_ = true;
};

} // namespace larkspire
