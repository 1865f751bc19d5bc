#pragma once

// An identity that features extend without editing a closed list: a raw
// string value, compared and hashed by that value. The cases of a shared
// table are named constants of the deriving type; a feature declares its own
// from its folder with the raw value:
//
//   class ModuleID : public OpenIdentity<ModuleID> { ... static const ModuleID weather; };
//   const ModuleID greetingModule {QStringLiteral("greeting")};

#include <QHashFunctions>
#include <QString>

#include <utility>

namespace larkspire {

template <typename Derived> class OpenIdentity {
public:
    OpenIdentity() = default;
    explicit OpenIdentity(QString rawValue) : rawValue_(std::move(rawValue)) { }

    const QString& rawValue() const { return rawValue_; }

    friend bool operator==(const Derived& left, const Derived& right) { return left.rawValue() == right.rawValue(); }
    friend size_t qHash(const Derived& identity, size_t seed = 0) { return ::qHash(identity.rawValue(), seed); }
    friend QString rawValue(const Derived& identity) { return identity.rawValue(); }

private:
    QString rawValue_;
};

} // namespace larkspire
