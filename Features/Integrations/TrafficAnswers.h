#pragma once

// The two analytics services' answers as they arrive (JSON), and the checks
// on what the user entered before anything is sent. Decoding fails (none)
// where the body is no JSON or a named member has the wrong type; absent or
// null members are left to each answer's own rule.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

namespace larkspire {

// Plausible Stats API v2 ("/api/v2/query").
struct PlausibleAnswer {
    struct Row {
        // By position: visitors, then page views.
        QList<std::optional<qint64>> metrics;
        QStringList dimensions;
    };
    QList<Row> results;

    static std::optional<PlausibleAnswer> decode(const QByteArray& body);
};

// Umami's website API: "/active", "/stats" and "/pageviews".
struct UmamiActive {
    std::optional<qint64> visitors;
    static std::optional<UmamiActive> decode(const QByteArray& body);
};

struct UmamiStats {
    // The "value" of "visitors" and of "pageviews"; none where either level is absent or null.
    std::optional<qint64> visitors;
    std::optional<qint64> pageviews;
    static std::optional<UmamiStats> decode(const QByteArray& body);
};

struct UmamiSeries {
    struct Point {
        std::optional<QString> x;
        std::optional<qint64> y;
    };
    QList<Point> sessions;
    QList<Point> pageviews;
    static std::optional<UmamiSeries> decode(const QByteArray& body);

    // A point's time: "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" in `zone`, else
    // an ISO 8601 date-time with "T" and its own zone designator.
    static std::optional<QDateTime> pointTime(const QString& text, const QTimeZone& zone);
};

struct TrafficEntries {
    // What a site, website id or host is once trimmed of white space and line breaks at both ends.
    static QString trimmed(const QString& text);
    // A Plausible site: 1 to 253 characters, no white space inside.
    static std::optional<QString> site(const std::optional<QString>& entered);
    // A UUID in its 8-4-4-4-12 form, either case, trimmed; sent as entered.
    static std::optional<QString> websiteID(const std::optional<QString>& entered);
    // An Umami server host: "https://" and slashes at the ends dropped, 1 to
    // 253 characters, no "/", "@", ":", white space or line break, and a valid
    // DNS name ("?", "#", "%" and "\" refused), so the key goes to the host shown.
    static std::optional<QString> umamiHost(const std::optional<QString>& entered);
    // "https://<host><path>[?query]", none unless the URL's host is the host given.
    static std::optional<QUrl> url(const QString& host, const QString& path, const QUrlQuery& query = {});
};

} // namespace larkspire
