#pragma once

// Interface text of the settings pages, looked up by key in the program's
// string tables for `locale` (the page host sets it from the in-app language:
// English for "english", the system's language for "system"); a key the
// chosen table lacks shows its English text, and a key no table holds shows
// itself. `localeName` is a locale's name ("en", "de_DE"), empty for the
// system's. Views pass it along, so their bindings follow a change:
//
//   text: SettingsText.text(row.title, SettingsText.localeName)
//   text: SettingsText.formatted("settings.notch.priorities.row.default", "Default %lld", [7], SettingsText.localeName)

#include "Core/Settings/LarkspireLanguage.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class SettingsText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY localeNameChanged)
public:
    using QObject::QObject;

    QString localeName() const { return localeName_; }
    void setLocaleName(const QString& name);

    Q_INVOKABLE QString text(const QString& key, const QString& localeName) const;
    // The key's text, else `fallback`, with its placeholders ("%lld", "%d",
    // "%@" or "%1"…) replaced in order by `arguments`, numbers written as `locale` writes them.
    Q_INVOKABLE QString formatted(
        const QString& key, const QString& fallback, const QVariantList& arguments, const QString& localeName) const;

    // The name of the locale the settings pages use for `language`.
    static QString localeNameFor(LarkspireLanguage language);
    static QLocale localeNamed(const QString& name);
    static QString fillPlaceholders(const QString& format, const QVariantList& arguments, const QLocale& locale);

Q_SIGNALS:
    void localeNameChanged();

private:
    QString localeName_;
};

} // namespace larkspire
