#pragma once

// One setting of a settings store: a user-defaults key, the setting's own
// fallback value, an optional sanitiser and a change publisher.
//
//   StoredDefault<qint64> wifiTemporaryActivityDuration {*this,
//       QStringLiteral("settings.temporary.wifi.duration"), 3, &clampTemporaryActivityDuration};
//
//   store.wifiTemporaryActivityDuration.value();     // read
//   store.wifiTemporaryActivityDuration.set(9);      // announce, sanitise, write 5, publish 5
//   Subscription token = store.wifiTemporaryActivityDuration.subscribe(this, [](qint64 seconds) { ... });
//
// Reading is fresh every time (served from the user defaults' memory): the
// value found for the key when it is of the setting's kind, else the fallback,
// passed through the sanitiser; a sanitised read is not written back.
// Assigning always announces, writes and publishes, also when the value did not
// change. A subscriber gets the current value at once, then every value
// assigned through this setting; a value written to the user defaults by other
// means is seen by the next read but not published. Main thread only.

#include "Core/Settings/SettingsStoreBase.h"
#include "Core/Settings/StoredSettingValue.h"
#include "Foundation/PassthroughSubject.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace larkspire {

template <StoredSettingKind T> class StoredDefault {
public:
    using Transform = std::function<T(const T&)>;
    using Handler = typename PassthroughSubject<T>::Handler;

    StoredDefault(SettingsStoreBase& store, QString key, T defaultValue, Transform transform = {})
        : store_(store), key_(std::move(key)), defaultValue_(std::move(defaultValue)), transform_(std::move(transform))
    {
    }
    StoredDefault(const StoredDefault&) = delete;
    StoredDefault& operator=(const StoredDefault&) = delete;

    const QString& key() const { return key_; }
    const T& defaultValue() const { return defaultValue_; }

    T value() const
    {
        T raw = StoredSettingValue<T>::read(store_.defaults(), key_, defaultValue_);
        return transform_ ? transform_(raw) : raw;
    }

    void set(T assigned)
    {
        store_.announceChange();
        if constexpr (std::is_floating_point_v<T>) {
            // What a later read would give for a stored NaN or infinity.
            if (!std::isfinite(assigned)) {
                assigned = defaultValue_;
            }
        }
        const T sanitized = transform_ ? transform_(assigned) : std::move(assigned);
        StoredSettingValue<T>::write(store_.defaults(), key_, sanitized);
        subject_.send(sanitized);
    }

    [[nodiscard]] Subscription subscribe(const QObject* owner, Handler handler, SubscribeOptions options = {})
    {
        return subject_.subscribe(owner, std::move(handler), options, value());
    }

private:
    SettingsStoreBase& store_;
    QString key_;
    T defaultValue_;
    Transform transform_;
    PassthroughSubject<T> subject_;
};

// The sanitiser that keeps a number within lower...upper.
template <typename T> std::function<T(const T&)> clampedTo(T lower, T upper)
{
    return [lower, upper](const T& value) { return std::clamp(value, lower, upper); };
}

} // namespace larkspire
