#pragma once

// Whether an event's link is a meeting link that one click may open: "https"
// to Zoom, Google Meet, Microsoft Teams or Webex, or a subdomain of one.
// The host is the parsed URL's, so user information before it cannot pose as
// a meeting host.

#include <QUrl>

namespace larkspire {

class CalendarMeetingURLPolicy {
public:
    static bool allows(const QUrl& url);
};

} // namespace larkspire
