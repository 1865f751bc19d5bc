#include "VPNStatusFetcher.h"

#include <QRegularExpression>

namespace larkspire {

namespace {

const QRegularExpression& vpnLineBreaks()
{
    static const QRegularExpression breaks(QStringLiteral("[\\n\\r\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    return breaks;
}

const QRegularExpression& vpnUuid()
{
    static const QRegularExpression uuid(
        QStringLiteral("\\b[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\b"));
    return uuid;
}

} // namespace

QList<VPNConfiguration> VPNStatusFetcher::parseVPNList(const QString& text)
{
    QList<VPNConfiguration> services;
    for (const QString& line : text.split(vpnLineBreaks())) {
        const QRegularExpressionMatch match = vpnUuid().match(line);
        if (!match.hasMatch()) {
            continue;
        }
        VPNConfiguration service;
        service.id = match.captured();
        service.isConnected = line.contains(QLatin1StringView("(Connected)"));
        const qsizetype uuidEnd = match.capturedEnd();
        const qsizetype firstQuote = line.indexOf(u'"');
        const qsizetype lastQuote = line.lastIndexOf(u'"');
        const QString name = firstQuote >= 0 && lastQuote > firstQuote
            ? line.mid(firstQuote + 1, lastQuote - firstQuote - 1).trimmed()
            : QString();
        service.name = name.isEmpty() ? service.id : name;
        const QString type = firstQuote >= uuidEnd ? line.mid(uuidEnd, firstQuote - uuidEnd).trimmed() : QString();
        service.type = type.isEmpty() ? QStringLiteral("VPN") : type;
        service.bundleID = VPNConfiguration::bundleIDIn(QStringView(line).mid(uuidEnd));
        services.append(service);
    }
    return services;
}

std::optional<QDateTime> VPNStatusFetcher::parseLastStatusChangeTime(const QString& text)
{
    static const QString marker = QStringLiteral("LastStatusChangeTime :");
    for (const QString& line : text.split(vpnLineBreaks())) {
        const qsizetype at = line.indexOf(marker);
        if (at < 0) {
            continue;
        }
        const QDateTime time
            = QDateTime::fromString(line.mid(at + marker.size()).trimmed(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace larkspire
