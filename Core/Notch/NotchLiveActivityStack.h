#pragma once

// The live activities that want the notch, one entry per stackID, kept in
// stack order: higher priority first, equal priorities by ascending id, equal
// ids in their current order. Priorities are read from the items at every
// sort, so a changed user override places an item at the next sort.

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
    // The first item in stack order for which `accept(item)` is true, or null.
    template <typename Predicate> NotchContentPointer firstWhere(Predicate accept) const
    {
        for (const NotchContentPointer& item : items_) {
            if (accept(*item)) {
                return item;
            }
        }
        return nullptr;
    }

    const std::vector<NotchContentPointer>& items() const { return items_; }

private:
    struct Entry {
        int priority;
        QString id;
        NotchContentPointer item;
    };

    std::vector<NotchContentPointer> items_;
    // Room for sorting, kept to avoid an allocation per sort.
    std::vector<Entry> entries_;
};

} // namespace larkspire
