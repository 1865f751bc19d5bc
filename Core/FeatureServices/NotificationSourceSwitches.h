#pragma once

// The settings the shell starts and stops the notification sources by, as
// their features' stores hold them: each is empty until its feature's module
// fills it, and an empty switch reads as off.

#include "Core/Settings/StoredDefault.h"

namespace larkspire {

struct NotificationSourceSwitches {
    StoredDefault<bool>* mailEnabled = nullptr;
    StoredDefault<bool>* mailPermissionPending = nullptr;
    StoredDefault<bool>* messagesEnabled = nullptr;
    StoredDefault<bool>* messagesPermissionPending = nullptr;
    StoredDefault<bool>* externalDrivesEnabled = nullptr;
    StoredDefault<bool>* externalDrivesIncludeDiskImages = nullptr;
    StoredDefault<bool>* systemNotificationsEnabled = nullptr;
    StoredDefault<bool>* systemNotificationsPermissionPending = nullptr;
    // Smart Mode and the Smart inbox, which keep Mail read for the inbox.
    StoredDefault<bool>* smartModeEnabled = nullptr;
    StoredDefault<bool>* smartInboxEnabled = nullptr;
};

} // namespace larkspire
