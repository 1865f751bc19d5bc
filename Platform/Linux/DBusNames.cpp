/*
 * Checks the form of a D-Bus name character by character, in ASCII ranges, without asking the bus.
 */
#include "Platform/Linux/DBusNames.h"

#include <QStringList>

namespace larkspire {

namespace {

constexpr qsizetype maximumNameLength = 255;

bool isElementCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

} // namespace

bool DBusNames::isValidWellKnownName(const QString& name)
{
    if (name.isEmpty() || name.size() > maximumNameLength) {
        return false;
    }
    // Splitting keeps empty parts, so a leading, trailing or doubled dot shows up as an empty
    // element: "org..App" gives "org", "" and "App" and is refused.
    const QStringList elements = name.split(u'.');
    if (elements.size() < 2) {
        return false;
    }
    for (const QString& element : elements) {
        if (element.isEmpty() || element.front().isDigit()) {
            return false;
        }
        for (const QChar c : element) {
            if (!isElementCharacter(c)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace larkspire
