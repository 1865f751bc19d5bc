#pragma once

// Publisher semantics for a value that others subscribe to.
//
// Observable objects are QObjects whose published values are Q_PROPERTYs with
// NOTIFY signals, so QML binds to them. Where C++ code needs publisher
// semantics, the property is backed by a Published<T>:
//
//   class BatteryViewModel : public QObject {
//       Q_OBJECT
//       Q_PROPERTY(int level READ level NOTIFY levelChanged)
//   public:
//       int level() const { return level_.value(); }
//       Published<int> level_{0, [this] { Q_EMIT levelChanged(); }};
//   Q_SIGNALS:
//       void levelChanged();
//   };
//
//   Subscription token = vm.level_.subscribe(this, [this](const int& level) { ... });
//   vm.level_.subscribe(this, fn, {.dropFirst = true, .dropDuplicates = true});
//
// A subscriber gets the current value at subscription (unless it asks to drop
// the first delivery), then every value written, repeats included (unless it
// asks to drop duplicates of the last value it was given). The subscription
// ends when its token is destroyed or cancelled, or when its owner QObject is
// destroyed; the owner is held weakly. Delivery is synchronous, in
// subscription order, on the thread that writes (the main thread).

#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> active) : active_(std::move(active)) { }
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            active_ = std::move(other.active_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (active_) {
            *active_ = false;
            active_.reset();
        }
    }
    bool isActive() const { return active_ && *active_; }

private:
    std::shared_ptr<bool> active_;
};

// Several subscriptions owned together.
class SubscriptionBag {
public:
    void add(Subscription subscription) { items_.push_back(std::move(subscription)); }
    void clear() { items_.clear(); }
    bool isEmpty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

struct SubscribeOptions {
    bool dropFirst = false;
    bool dropDuplicates = false;
};

template <typename T> class Published {
public:
    using Handler = std::function<void(const T&)>;

    explicit Published(T initial = T {}, std::function<void()> onChange = {})
        : value_(std::move(initial)), onChange_(std::move(onChange))
    {
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& value() const { return value_; }

    // Stores `value`, emits the owner's NOTIFY signal and delivers to every subscriber.
    void set(T value)
    {
        value_ = std::move(value);
        if (onChange_) {
            onChange_();
        }
        deliver();
    }

    // Stores without a notification when the value is equal to the current one;
    // for properties whose NOTIFY must not fire on repeats.
    bool setIfChanged(T value)
    {
        if (value_ == value) {
            return false;
        }
        set(std::move(value));
        return true;
    }

    [[nodiscard]] Subscription subscribe(const QObject* owner, Handler handler, SubscribeOptions options = {})
    {
        auto entry = std::make_shared<Entry>();
        entry->active = std::make_shared<bool>(true);
        entry->owner = owner;
        entry->hasOwner = owner != nullptr;
        entry->handler = std::move(handler);
        entry->dropDuplicates = options.dropDuplicates;
        entries_.push_back(entry);
        if (!options.dropFirst) {
            entry->give(value_);
        } else if constexpr (std::equality_comparable<T>) {
            if (options.dropDuplicates) {
                entry->last = value_;
            }
        }
        return Subscription(entry->active);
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

    void deliver()
    {
        // Copy first: a handler may subscribe, cancel or write again.
        const auto snapshot = entries_;
        const T current = value_;
        for (const auto& entry : snapshot) {
            if (entry->isLive()) {
                entry->give(current);
            }
        }
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return !entry->isLive(); });
    }

    T value_;
    std::function<void()> onChange_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace larkspire
