#pragma once

// The application's login item: whether the session starts the application
// when the user logs in.
//
// Implementations: XdgAutostartLoginItem (Linux, an XDG autostart entry) and
// InactiveLoginItemService (tests and "-ui-testing": touches nothing).

#include <QString>

namespace larkspire {

class LoginItemService {
public:
    enum class Status { notRegistered = 0, enabled = 1, requiresApproval = 2, notFound = 3 };

    virtual ~LoginItemService() = default;

    // Each returns an empty string on success, else the reason it failed.
    virtual QString registerLoginItem() = 0;
    virtual QString unregisterLoginItem() = 0;
    virtual Status status() const = 0;
};

} // namespace larkspire
