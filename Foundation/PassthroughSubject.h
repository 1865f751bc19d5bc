#pragma once

// A source of values with no current value of its own: subscribers get what is
// sent after they subscribe, plus, if the caller gives one, a first value at
// subscription. Published<T> is a value kept together with such a subject;
// settings and event streams (a notch-size event, a setting's changes) use it
// directly.
//
//   PassthroughSubject<NotchSizeEvent> sizeEvents;
//   Subscription token = sizeEvents.subscribe(this, [this](const NotchSizeEvent& e) { ... });
//   sizeEvents.send(NotchSizeEvent::width);
//
// Delivery is synchronous, in subscription order, on the sending thread. The
// subscription ends with its token or its owner QObject (held weakly).

#include "Foundation/Subscription.h"

#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {

struct SubscribeOptions {
    bool dropFirst = false;
    bool dropDuplicates = false;
};

template <typename T> class PassthroughSubject {
public:
    using Handler = std::function<void(const T&)>;

    PassthroughSubject() = default;
    PassthroughSubject(const PassthroughSubject&) = delete;
    PassthroughSubject& operator=(const PassthroughSubject&) = delete;

    // `first`, when given, is delivered at once unless options.dropFirst; with
    // dropDuplicates it is the value later repeats are compared with.
    [[nodiscard]] Subscription subscribe(
        const QObject* owner, Handler handler, SubscribeOptions options = {}, const std::optional<T>& first = {})
    {
        auto entry = std::make_shared<Entry>();
        entry->active = std::make_shared<bool>(true);
        entry->owner = owner;
        entry->hasOwner = owner != nullptr;
        entry->handler = std::move(handler);
        entry->dropDuplicates = options.dropDuplicates;
        entries_.push_back(entry);
        if (first) {
            if (!options.dropFirst) {
                entry->give(*first);
            } else if constexpr (std::equality_comparable<T>) {
                if (options.dropDuplicates) {
                    entry->last = *first;
                }
            }
        }
        return Subscription(entry->active);
    }

    void send(const T& value)
    {
        // Copy first: a handler may subscribe, cancel or send again.
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->isLive()) {
                entry->give(value);
            }
        }
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return !entry->isLive(); });
    }

    int subscriberCount() const
    {
        int count = 0;
        for (const auto& entry : entries_) {
            count += entry->isLive() ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        std::shared_ptr<bool> active;
        QPointer<const QObject> owner;
        bool hasOwner = false;
        Handler handler;
        bool dropDuplicates = false;
        std::optional<T> last;

        bool isLive() const { return *active && (!hasOwner || owner); }
        void give(const T& value)
        {
            if constexpr (std::equality_comparable<T>) {
                if (dropDuplicates) {
                    if (last && *last == value) {
                        return;
                    }
                    last = value;
                }
            }
            handler(value);
        }
    };

    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace larkspire
