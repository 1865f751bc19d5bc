#pragma once

// What the settings stores use besides the user defaults. The composition root
// passes the real services, or their inactive twins under the test runner and
// "-ui-testing".

namespace larkspire {

class LoginItemService;
class NotchDisplayCatalog;
class NotificationCenter;

struct SettingsServices {
    LoginItemService& loginItems;
    const NotchDisplayCatalog& displays;
    NotificationCenter& notifications;
};

} // namespace larkspire
