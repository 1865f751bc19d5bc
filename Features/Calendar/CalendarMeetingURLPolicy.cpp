/*
 * Compares a link's scheme and parsed host with a fixed list of meeting hosts and refuses whatever
 * does not match.
 */
#include "CalendarMeetingURLPolicy.h"

#include <QStringList>

namespace larkspire {

bool CalendarMeetingURLPolicy::allows(const QUrl& url)
{
    static const QStringList meetingHosts {QStringLiteral("zoom.us"), QStringLiteral("meet.google.com"),
        QStringLiteral("teams.microsoft.com"), QStringLiteral("webex.com")};
    if (!url.isValid() || url.scheme().toLower() != u"https") {
        return false;
    }
    // The encoded form is ASCII, so a host with look-alike Unicode letters is compared as its
    // "xn--" spelling and does not equal a listed one.
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty()) {
        return false;
    }
    for (const QString& meetingHost : meetingHosts) {
        // The dot is part of the suffix: "us02web.zoom.us" passes, "notzoom.us" does not.
        if (host == meetingHost || host.endsWith(u'.' + meetingHost)) {
            return true;
        }
    }
    return false;
}

} // namespace larkspire
