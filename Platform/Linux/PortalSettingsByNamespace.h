#pragma once

// What the settings portal's ReadAll answers: namespace, then key, then value.

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace larkspire {

using PortalSettingsByNamespace = QMap<QString, QVariantMap>;

} // namespace larkspire

// The generated proxy names the type without its namespace.
using larkspire::PortalSettingsByNamespace;
