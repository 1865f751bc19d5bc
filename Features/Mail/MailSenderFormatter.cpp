/*
 * Splits a raw sender into name and address by its first pair of angle brackets, then lets the
 * contact lookup replace the name. Text without a complete pair counts as an address if it holds
 * an at sign, and as a name otherwise.
 */
#include "MailSenderFormatter.h"

namespace larkspire {

namespace {

std::optional<QString> nonEmptySenderPart(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Strips any run of single or double quotes from each end; the two ends need not match, and quotes
// inside the name stay.
QString withoutQuotes(QString name)
{
    while (!name.isEmpty() && (name.front() == u'"' || name.front() == u'\'')) {
        name.remove(0, 1);
    }
    while (!name.isEmpty() && (name.back() == u'"' || name.back() == u'\'')) {
        name.chop(1);
    }
    return name;
}

MailSenderInfo addressSender(const QString& address, const std::optional<QString>& name, const ContactLookup& contacts)
{
    // Calling an empty std::function throws, so a missing lookup is treated as an unknown contact.
    if (const std::optional<KnownContact> contact = contacts ? contacts(address) : std::nullopt) {
        return {contact->displayName, address, contact->avatarData, true};
    }
    return {name.value_or(address), address, std::nullopt, false};
}

} // namespace

MailSenderInfo MailSenderFormatter::format(const QString& rawSender, const ContactLookup& contacts)
{
    const QString trimmed = rawSender.trimmed();
    if (trimmed.isEmpty()) {
        return {QStringLiteral("Unknown"), std::nullopt, std::nullopt, false};
    }
    const qsizetype open = trimmed.indexOf(u'<');
    const qsizetype close = open >= 0 ? trimmed.indexOf(u'>', open + 1) : -1;
    if (close >= 0) {
        const std::optional<QString> address = nonEmptySenderPart(trimmed.mid(open + 1, close - open - 1).trimmed());
        const std::optional<QString> name = nonEmptySenderPart(withoutQuotes(trimmed.left(open).trimmed()));
        if (address) {
            return addressSender(*address, name, contacts);
        }
        // Empty brackets leave no address: Ann <> shows Ann, and <> alone shows the whole text.
        return {name.value_or(trimmed), std::nullopt, std::nullopt, false};
    }
    if (trimmed.contains(u'@')) {
        return addressSender(trimmed, std::nullopt, contacts);
    }
    return {trimmed, std::nullopt, std::nullopt, false};
}

} // namespace larkspire
