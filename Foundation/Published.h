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

#include "Foundation/PassthroughSubject.h"
#include "Foundation/Subscription.h"

#include <functional>
#include <utility>

namespace larkspire {

template <typename T> class Published {
public:
    using Handler = typename PassthroughSubject<T>::Handler;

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
        const T current = value_;
        subject_.send(current);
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

    // Stores `value` and tells no one; for an owner that is going away.
    void setWithoutNotifying(T value) { value_ = std::move(value); }

    [[nodiscard]] Subscription subscribe(const QObject* owner, Handler handler, SubscribeOptions options = {})
    {
        return subject_.subscribe(owner, std::move(handler), options, value_);
    }

    int subscriberCount() const { return subject_.subscriberCount(); }

private:
    T value_;
    std::function<void()> onChange_;
    PassthroughSubject<T> subject_;
};

} // namespace larkspire
