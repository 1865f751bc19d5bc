#pragma once

// The app's settings domain, as typed key-value pairs.
//
// A value keeps its kind: Boolean, integer (qint64), double, string, string
// list, dictionary (QVariantMap of such values) or data (QByteArray). Lookups
// search three domains, first match wins:
//   1. the argument domain, read-only, parsed from the command line ("-Key value");
//   2. the stored values;
//   3. the registered defaults.
// Reads are served from memory. valueChanged(key) fires after every write or
// removal of a stored value, also when the written value equals the old one.
// revision() changes with every write to any domain, registered defaults
// included, so that a value derived from the store can be cached under it.
//
// The typed readers coerce the way the settings expect: boolValue() takes
// true/false, non-zero numbers and the strings "YES"/"true"/"1" (any case);
// numbers are read from numeric strings; anything else gives the fallback.
//
// Implementations: FileUserDefaults (the program, and tests with a store in a
// temporary folder).

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace larkspire {

class UserDefaults : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The effective value of `key`, or an invalid QVariant.
    virtual QVariant value(const QString& key) const = 0;
    // Only the stored domain: what setValue() wrote.
    virtual QVariant storedValue(const QString& key) const = 0;
    // Only the argument domain.
    virtual QVariant argumentValue(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void removeValue(const QString& key) = 0;
    // Adds to (and overrides keys of) the registered defaults; not stored, no change signal.
    virtual void registerDefaults(const QVariantMap& defaults) = 0;
    virtual QStringList storedKeys() const = 0;

    bool contains(const QString& key) const { return value(key).isValid(); }

    // Changes with every write to any domain and is never the same for two
    // stores, also for one made where another was destroyed.
    quint64 revision() const { return revision_; }

    bool boolValue(const QString& key, bool fallback = false) const;
    qint64 integerValue(const QString& key, qint64 fallback = 0) const;
    double doubleValue(const QString& key, double fallback = 0) const;
    QString stringValue(const QString& key, const QString& fallback = {}) const;
    QStringList stringListValue(const QString& key, const QStringList& fallback = {}) const;
    QVariantMap dictionaryValue(const QString& key, const QVariantMap& fallback = {}) const;
    QByteArray dataValue(const QString& key, const QByteArray& fallback = {}) const;

    // The coercions behind the typed readers, for values read some other way.
    static std::optional<bool> toBool(const QVariant& value);
    static std::optional<qint64> toInteger(const QVariant& value);
    static std::optional<double> toDouble(const QVariant& value);
    // A string list, or an array whose elements are all strings.
    static std::optional<QStringList> toStringList(const QVariant& value);
    // Whether the value is a number of any width or kind (a Boolean is not).
    static bool isNumber(const QVariant& value);

Q_SIGNALS:
    void valueChanged(const QString& key);

protected:
    // Implementations call this on every write to any domain.
    void noteWrite() { revision_ = nextRevision(); }

private:
    static quint64 nextRevision();

    quint64 revision_ = nextRevision();
};

} // namespace larkspire
