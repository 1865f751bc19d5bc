#pragma once

// Whether the desktop names a program for links of a scheme
// ("clock-timer-running"), so that a link is handed over only where one will
// open it rather than a browser's fallback.

#include <QString>

namespace larkspire {

class UrlSchemeHandlers {
public:
    virtual ~UrlSchemeHandlers() = default;
    virtual bool hasHandler(const QString& scheme) = 0;

protected:
    UrlSchemeHandlers() = default;
    UrlSchemeHandlers(const UrlSchemeHandlers&) = default;
    UrlSchemeHandlers& operator=(const UrlSchemeHandlers&) = default;
};

} // namespace larkspire
