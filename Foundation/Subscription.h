#pragma once

// The token of a subscription (to a Published value, a PassthroughSubject or a
// notification): the subscription ends when the token is cancelled or destroyed.

#include <memory>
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

} // namespace larkspire
