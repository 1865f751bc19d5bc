#pragma once

// Interface text looked up by key ("menuBar.openLarkspire"), with the English
// text given at the call site as the last resort:
//
//   L10n::string(u"onboarding.progress"_s, locale, u"Step %1 of 4"_s)
//   L10n::app(defaults, u"menuBar.openLarkspire"_s, u"Open Larkspire"_s)
//
// A locale is tried as its identifier, then shorter forms of it: zh-Hant-TW,
// zh-Hant, zh. app() follows the in-app language ("settings.general.language.app"):
// "en" means English, anything else the system's language. LocalisationTables
// says how a table is chosen when none of the candidates has one.

#include "Core/Settings/LarkspireLanguage.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace larkspire {

class LocalisationTables;
class UserDefaults;

class L10n {
public:
    static QString string(const QString& key, const QLocale& locale, const QString& fallback = {});
    static QString string(
        const QString& key, const QLocale& locale, const QString& fallback, const LocalisationTables& tables);
    // English for `english`; the system's preferred language for `system`.
    static QString string(const QString& key, LarkspireLanguage language, const QString& fallback = {});
    static QString string(
        const QString& key, LarkspireLanguage language, const QString& fallback, const LocalisationTables& tables);
    // The in-app language read from `defaults` on every call.
    static QString app(const UserDefaults& defaults, const QString& key, const QString& fallback = {});
    static QString app(
        const UserDefaults& defaults, const QString& key, const QString& fallback, const LocalisationTables& tables);

    // Ordered language folder names for a locale identifier ("pt_BR" or "pt-BR"):
    // the whole identifier, its first two components, its first component,
    // without duplicates. An empty identifier gives an empty list.
    static QStringList localizationCandidates(const QString& identifier);
    // The identifier of a Qt locale: language, the script only where it is not
    // the language's usual one, and the territory ("en-GB", "zh-Hant-TW");
    // empty for the C locale.
    static QString identifier(const QLocale& locale);
};

} // namespace larkspire
