/*
 * Looks up a key's text in a named locale and fills its placeholders. The lookups use the locale
 * name they are given, not the stored one, which is there for views to read and pass back in.
 */
#include "Shared/UIKit/SettingsText.h"

#include "Shared/Localisation/L10n.h"

#include <QRegularExpression>

namespace larkspire {

void SettingsText::setLocaleName(const QString& name)
{
    if (name == localeName_) {
        return;
    }
    localeName_ = name;
    Q_EMIT localeNameChanged();
}

QString SettingsText::text(const QString& key, const QString& localeName) const
{
    // The English text, or the key itself, is found first because it serves as the fallback of the
    // second lookup.
    const QString english = L10n::string(key, QLocale(QLocale::English), key);
    return L10n::string(key, localeNamed(localeName), english);
}

QString SettingsText::formatted(
    const QString& key, const QString& fallback, const QVariantList& arguments, const QString& localeName) const
{
    const QLocale locale = localeNamed(localeName);
    return fillPlaceholders(L10n::string(key, locale, fallback), arguments, locale);
}

QString SettingsText::localeNameFor(LarkspireLanguage language)
{
    // Other languages give an empty name, which `localeNamed` turns into the system's locale.
    return language == LarkspireLanguage::english ? QStringLiteral("en") : QString();
}

QLocale SettingsText::localeNamed(const QString& name)
{
    return name.isEmpty() ? QLocale::system() : QLocale(name);
}

QString SettingsText::fillPlaceholders(const QString& format, const QVariantList& arguments, const QLocale& locale)
{
    static const QRegularExpression placeholder(QStringLiteral("%(lld|ld|d|@|[1-9])"));
    QString result;
    qsizetype copiedUpTo = 0;
    qsizetype nextArgument = 0;
    auto match = placeholder.globalMatch(format);
    while (match.hasNext()) {
        const auto found = match.next();
        result += QStringView(format).mid(copiedUpTo, found.capturedStart() - copiedUpTo);
        const QString marker = found.captured(1);
        // A digit picks its argument by number, counted from 1, and leaves the running count
        // alone; other markers take the next in turn. With [3, 12], "%d of %d" gives "3 of 12" and
        // "%2 of %1" gives "12 of 3".
        const qsizetype index = marker.size() == 1 && marker.at(0).isDigit() ? marker.toInt() - 1 : nextArgument++;
        if (index < arguments.size()) {
            const QVariant& argument = arguments.at(index);
            const bool isNumber = argument.typeId() == QMetaType::Int || argument.typeId() == QMetaType::LongLong
                || argument.typeId() == QMetaType::Double;
            result += isNumber ? locale.toString(argument.toLongLong()) : argument.toString();
        } else {
            // A placeholder without an argument stays in the text as written.
            result += found.captured(0);
        }
        copiedUpTo = found.capturedEnd();
    }
    result += QStringView(format).mid(copiedUpTo);
    return result;
}

} // namespace larkspire
