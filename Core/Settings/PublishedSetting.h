#pragma once

// A setting whose value lives in its store (the store writes it to the user
// defaults from its change handler), for the few settings whose assignment does
// more than write a key: launch at login, the notch size, the display location
// and the content-priority overrides.
//
// Assigning announces the store's coming change, sanitises, keeps and
// publishes the value, then runs the change handler with the previous value;
// there is no equality check. Subscribers get the current value at once, then
// every assigned value. Main thread only.

#include "Core/Settings/SettingsStoreBase.h"
#include "Foundation/Published.h"

#include <functional>
#include <utility>

namespace larkspire {

template <typename T> class PublishedSetting {
public:
    using Transform = std::function<T(const T&)>;
    using ChangeHandler = std::function<void(const T& previous)>;
    using Handler = typename Published<T>::Handler;

    PublishedSetting(SettingsStoreBase& store, T initial, ChangeHandler didSet = {}, Transform transform = {})
        : store_(store), value_(std::move(initial)), didSet_(std::move(didSet)), transform_(std::move(transform))
    {
    }
    PublishedSetting(const PublishedSetting&) = delete;
    PublishedSetting& operator=(const PublishedSetting&) = delete;

    const T& value() const { return value_.value(); }

    void set(T assigned)
    {
        store_.announceChange();
        const T previous = value_.value();
        value_.set(transform_ ? transform_(assigned) : std::move(assigned));
        if (didSet_) {
            didSet_(previous);
        }
    }

    [[nodiscard]] Subscription subscribe(const QObject* owner, Handler handler, SubscribeOptions options = {})
    {
        return value_.subscribe(owner, std::move(handler), options);
    }

private:
    SettingsStoreBase& store_;
    Published<T> value_;
    ChangeHandler didSet_;
    Transform transform_;
};

} // namespace larkspire
