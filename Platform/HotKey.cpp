/*
 * Carries one key combination between a key press, its stored text and the label shown.
 * fromKeyEvent asks the layout for the key's position and carbonModifiers for the mask;
 * storageValue and fromStorageValue take that pair to text and back, and displayText joins symbols
 * and keyName. The lookup tables are function-local statics, built at first use and shared
 * unchanged afterwards.
 */
#include "Platform/HotKey.h"

#include "Platform/KeyboardLayout.h"

#include <QKeyEvent>
#include <QStringList>

#include <limits>

namespace larkspire {
namespace {

// Digits only, an optional "+" first ("-" only before zero), within 32 bits.
std::optional<quint32> decimal(const QString& piece)
{
    QString digits = piece;
    bool isNegative = false;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        isNegative = digits.startsWith(u'-');
        digits.remove(0, 1);
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    // toULongLong alone tolerates a sign and surrounding spaces, so this check is what refuses
    // "++5", of which "+5" is left here.
    for (const QChar character : digits) {
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
    }
    bool isNumber = false;
    const qulonglong value = digits.toULongLong(&isNumber);
    // The range is checked on the 64-bit value because the cast would wrap 4294967296 to 0. "-0"
    // passes as 0, while "-1" is refused.
    if (!isNumber || value > std::numeric_limits<quint32>::max() || (isNegative && value != 0)) {
        return std::nullopt;
    }
    return static_cast<quint32>(value);
}

} // namespace

std::optional<HotKey> HotKey::fromStorageValue(const QString& text)
{
    // Empty pieces are dropped before the count, so "40:" leaves one piece and is refused, as is
    // empty text, which leaves none.
    const QStringList pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<quint32> keyCode = decimal(pieces[0]);
    const std::optional<quint32> modifiers = decimal(pieces[1]);
    if (!keyCode || !modifiers) {
        return std::nullopt;
    }
    return HotKey {*keyCode, *modifiers};
}

QString HotKey::storageValue() const
{
    return QString::number(keyCode) + u':' + QString::number(modifiers);
}

std::optional<HotKey> HotKey::fromKeyEvent(const QKeyEvent& event, const KeyboardLayout& layout)
{
    const std::optional<quint32> position = layout.keyCode(event.nativeScanCode());
    if (!position || modifierKeyCodes().contains(*position)) {
        return std::nullopt;
    }
    const HotKey hotKey {*position, carbonModifiers(event.modifiers())};
    // Shift alone is not enough: Shift with key 40 has the mask 0x200, none of the three bits, and
    // is refused, while Shift with key 96 (F5) is kept.
    if ((hotKey.modifiers & (commandKey | optionKey | controlKey)) == 0 && !functionKeyCodes().contains(*position)) {
        return std::nullopt;
    }
    return hotKey;
}

// Meta and Shift held together give 0x100 | 0x200 = 0x300, stored as 768.
quint32 HotKey::carbonModifiers(Qt::KeyboardModifiers modifiers)
{
    quint32 mask = 0;
    if (modifiers.testFlag(Qt::MetaModifier)) {
        mask |= commandKey;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        mask |= optionKey;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        mask |= controlKey;
    }
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        mask |= shiftKey;
    }
    return mask;
}

QString HotKey::symbols(quint32 modifiers)
{
    QString text;
    if ((modifiers & controlKey) != 0) {
        text += QStringLiteral("Ctrl+");
    }
    if ((modifiers & optionKey) != 0) {
        text += QStringLiteral("Alt+");
    }
    if ((modifiers & shiftKey) != 0) {
        text += QStringLiteral("Shift+");
    }
    if ((modifiers & commandKey) != 0) {
        text += QStringLiteral("Super+");
    }
    return text;
}

QString HotKey::keyName(quint32 keyCode, const KeyboardLayout& layout)
{
    // Fixed names are looked up first, so key 49 reads "Space" whatever the layout returns for it.
    // A key with neither a name nor a character still gets a label: 200 becomes "#200".
    if (const auto special = specialKeyNames().constFind(keyCode); special != specialKeyNames().constEnd()) {
        return *special;
    }
    if (const std::optional<QString> character = layout.character(keyCode)) {
        return character->toUpper();
    }
    return u'#' + QString::number(keyCode);
}

QString HotKey::displayText(const KeyboardLayout& layout) const
{
    return symbols(modifiers) + keyName(keyCode, layout);
}

const QSet<quint32>& HotKey::modifierKeyCodes()
{
    // Command, right Command, Shift, right Shift, Option, right Option,
    // Control, right Control, Caps Lock, Function.
    static const QSet<quint32> codes {55, 54, 56, 60, 58, 61, 59, 62, 57, 63};
    return codes;
}

// The order matters: specialKeyNames numbers these keys by their place, so 122 at index 0 becomes
// "F1" and 96 at index 4 "F5". Moving an entry renames its key.
const QList<quint32>& HotKey::functionKeyCodes()
{
    static const QList<quint32> codes {
        122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90};
    return codes;
}

const QHash<quint32, QString>& HotKey::specialKeyNames()
{
    static const QHash<quint32, QString> names = [] {
        QHash<quint32, QString> table {
            {36, QStringLiteral("\u21A9")},
            {48, QStringLiteral("\u21E5")},
            {49, QStringLiteral("Space")},
            {51, QStringLiteral("\u232B")},
            {53, QStringLiteral("\u238B")},
            {117, QStringLiteral("\u2326")},
            {115, QStringLiteral("\u2196")},
            {119, QStringLiteral("\u2198")},
            {116, QStringLiteral("\u21DE")},
            {121, QStringLiteral("\u21DF")},
            {123, QStringLiteral("\u2190")},
            {124, QStringLiteral("\u2192")},
            {126, QStringLiteral("\u2191")},
            {125, QStringLiteral("\u2193")},
            {76, QStringLiteral("\u2324")},
        };
        const QList<quint32>& functionKeys = functionKeyCodes();
        for (qsizetype index = 0; index < functionKeys.size(); ++index) {
            table.insert(functionKeys[index], u'F' + QString::number(index + 1));
        }
        return table;
    }();
    return names;
}

} // namespace larkspire
