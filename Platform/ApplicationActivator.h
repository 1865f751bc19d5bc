#pragma once

// Opens another application by its desktop-file id ("org.example.Player"), or
// brings it forward when it already runs.

#include <QString>

namespace larkspire {

class ApplicationActivator {
public:
    virtual ~ApplicationActivator() = default;

    // True when an application was opened or brought forward; false when the id
    // is not a valid desktop-file id or no such application is installed.
    virtual bool openOrActivate(const QString& desktopFileId) = 0;
};

} // namespace larkspire
