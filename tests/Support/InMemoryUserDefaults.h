#pragma once

// User defaults held in memory only, for tests: the same three domains, the
// same kinds of value (an int is kept as qint64, a value of another kind is
// refused) and the same change signal as the program's file-backed store,
// without a file or a flush.
//
//   InMemoryUserDefaults defaults;
//   defaults.setValue(QStringLiteral("settings.live.focus"), false);
//   InMemoryUserDefaults fromCommandLine {{{QStringLiteral("LarkspireSimulateNoNotch"), true}}};

#include "Platform/Linux/UserDefaultsDomains.h"
#include "Platform/UserDefaults.h"

namespace larkspire::testing {

class InMemoryUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    explicit InMemoryUserDefaults(const QVariantMap& arguments = {}, QObject* parent = nullptr);

    QVariant value(const QString& key) const override;
    QVariant storedValue(const QString& key) const override;
    QVariant argumentValue(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;
    void registerDefaults(const QVariantMap& defaults) override;
    QStringList storedKeys() const override;

private:
    UserDefaultsDomains domains_;
};

} // namespace larkspire::testing
