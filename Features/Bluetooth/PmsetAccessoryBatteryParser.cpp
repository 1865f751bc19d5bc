/*
 * Turns raw command output into accessory names and battery levels in one pass. Size and encoding
 * are checked for the output as a whole, and a failure there gives an empty list; after that each
 * line stands alone, so an unusable one costs only its own entry.
 */
#include "PmsetAccessoryBatteryParser.h"

#include "BluetoothIdentity.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace larkspire::PmsetAccessoryBatteryParser {

QList<PmsetAccessoryBatteryEntry> parse(const QByteArray& output)
{
    if (output.isEmpty() || output.size() > maximumSize) {
        return {};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(output);
    if (decoder.hasError()) {
        return {};
    }
    // The name group is lazy so that it stops before the bracketed id: "-AirPods Pro (id=123)", a
    // tab and "62%" give "AirPods Pro" and "62". A greedy group would take the id into the name.
    // Lines without a leading dash do not match.
    static const QRegularExpression accessory(QStringLiteral(R"(^\s*-\s*(.+?)\s*(?:\(.+?\))?\s+(\d+)\s*%)"));
    QList<PmsetAccessoryBatteryEntry> entries;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        // The lazy groups backtrack over a whole line; no accessory line is this long.
        if (line.size() > maximumLineLength) {
            continue;
        }
        // Qt 6.5 matches a view by matchView() and Qt 6.8 deprecates match() of one.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        const QRegularExpressionMatch match = accessory.matchView(line);
#else
        const QRegularExpressionMatch match = accessory.match(line);
#endif
        if (!match.hasMatch()) {
            continue;
        }
        const QString name = match.captured(1).trimmed();
        bool ok = false;
        // The pattern lets only digits through, so the conversion fails only for a number too
        // large for 64 bits.
        const qint64 level = match.capturedView(2).toLongLong(&ok);
        const QString normalized = BluetoothIdentity::normalizeProductName(name);
        // A prefix test, because the computer's own battery carries an index after its name, as in
        // "InternalBattery-0".
        if (name.isEmpty() || !ok || normalized.isEmpty() || normalized.startsWith(u"internalbattery")) {
            continue;
        }
        entries.append({normalized, level});
    }
    return entries;
}

} // namespace larkspire::PmsetAccessoryBatteryParser
