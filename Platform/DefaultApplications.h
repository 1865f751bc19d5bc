#pragma once

// The application the person chose for a kind of file or link, by its MIME
// type ("text/calendar", "x-scheme-handler/https").

#include <QString>

namespace larkspire {

class DefaultApplications {
public:
    virtual ~DefaultApplications() = default;
    // Its desktop-file id without ".desktop"; empty when none is chosen.
    virtual QString defaultApplication(const QString& mimeType) = 0;

protected:
    DefaultApplications() = default;
    DefaultApplications(const DefaultApplications&) = default;
    DefaultApplications& operator=(const DefaultApplications&) = default;
};

} // namespace larkspire
