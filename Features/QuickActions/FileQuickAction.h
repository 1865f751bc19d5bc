#pragma once

// The one-click ways to send files on: AirDrop, Mail, Messages, and a copy
// into iCloud Drive. Identified by the raw string of the case.

#include "Core/Notch/RawValueEnum.h"

#include <QString>

namespace larkspire {

enum class FileQuickAction { airDrop, mail, messages, iCloudDrive };

template <> struct RawValueCases<FileQuickAction> {
    static constexpr std::array cases {
        RawValueCase {FileQuickAction::airDrop, u"airDrop"},
        RawValueCase {FileQuickAction::mail, u"mail"},
        RawValueCase {FileQuickAction::messages, u"messages"},
        RawValueCase {FileQuickAction::iCloudDrive, u"iCloudDrive"},
    };
};

// The key of the button's tooltip and accessibility label ("quickActions.mail").
inline QString labelKey(FileQuickAction action)
{
    return QStringLiteral("quickActions.") + rawValue(action);
}

} // namespace larkspire
