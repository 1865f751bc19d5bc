/*
 * Turns a locale or an in-app language into an ordered list of table names and has
 * LocalisationTables look the key up with it. The overloads without a tables argument use the
 * shared standard tables, and app() first reads the language from the defaults and then continues
 * as string() does. An empty list is a valid request: it leaves the choice to the preferred
 * languages held by the tables.
 */
#include "Shared/Localisation/L10n.h"

#include "Platform/UserDefaults.h"
#include "Shared/Localisation/LocalisationTables.h"

namespace larkspire {

namespace {

const QString languageKey = QStringLiteral("settings.general.language.app");
const QString englishRawValue = QStringLiteral("en");

} // namespace

QStringList L10n::localizationCandidates(const QString& identifier)
{
    QString normalised = identifier;
    normalised.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QStringList components = normalised.split(QLatin1Char('-'), Qt::SkipEmptyParts);

    QStringList candidates;
    const auto add = [&candidates](const QString& candidate) {
        // Short identifiers yield the same name more than once: "en" is both the whole identifier
        // and its first component, and "pt_BR" gives just "pt-BR" and "pt".
        if (!candidates.contains(candidate)) {
            candidates.append(candidate);
        }
    };
    if (!normalised.isEmpty()) {
        add(normalised);
    }
    if (components.size() >= 2) {
        add(components[0] + QLatin1Char('-') + components[1]);
    }
    if (!components.isEmpty()) {
        add(components[0]);
    }
    return candidates;
}

QString L10n::identifier(const QLocale& locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
        return {};
    }
    QString result = QLocale::languageToCode(locale.language());
    // The usual script is the one Qt assigns to the bare language, so Latin is dropped for
    // English, while Traditional Han stays for Chinese, whose default is Simplified.
    if (locale.script() != QLocale::AnyScript && locale.script() != QLocale(locale.language()).script()) {
        result += QLatin1Char('-') + QLocale::scriptToCode(locale.script());
    }
    if (locale.territory() != QLocale::AnyTerritory) {
        result += QLatin1Char('-') + QLocale::territoryToCode(locale.territory());
    }
    return result;
}

QString L10n::string(const QString& key, const QLocale& locale, const QString& fallback)
{
    return string(key, locale, fallback, LocalisationTables::standard());
}

QString L10n::string(
    const QString& key, const QLocale& locale, const QString& fallback, const LocalisationTables& tables)
{
    return tables.text(key, localizationCandidates(identifier(locale)), fallback);
}

QString L10n::string(const QString& key, LarkspireLanguage language, const QString& fallback)
{
    return string(key, language, fallback, LocalisationTables::standard());
}

QString L10n::string(
    const QString& key, LarkspireLanguage language, const QString& fallback, const LocalisationTables& tables)
{
    // No candidates for the system language, so chooseTable() goes straight to the preferred
    // languages.
    return tables.text(
        key, language == LarkspireLanguage::english ? QStringList {englishRawValue} : QStringList {}, fallback);
}

QString L10n::app(const UserDefaults& defaults, const QString& key, const QString& fallback)
{
    return app(defaults, key, fallback, LocalisationTables::standard());
}

QString L10n::app(
    const UserDefaults& defaults, const QString& key, const QString& fallback, const LocalisationTables& tables)
{
    // A stored value that matches no language counts as the system's.
    const auto stored = fromRawValue<LarkspireLanguage>(defaults.value(languageKey).toString());
    return string(key, stored.value_or(LarkspireLanguage::system), fallback, tables);
}

} // namespace larkspire
