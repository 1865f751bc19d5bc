#pragma once

// Turns a stored sound path into one that can be used: trimmed of white space
// and line breaks at both ends, a blank path counting as none.

#include <QString>

#include <optional>

namespace larkspire {

class UserDefaults;

namespace LockScreenSettings {

// The legacy single sound path for both lock and unlock, read as a fallback.
inline const QString legacySoundPathKey = QStringLiteral("settings.lockScreen.customSoundPath");

std::optional<QString> resolvedPath(const QString& key, const UserDefaults& defaults);
// The same rule for a path at hand.
std::optional<QString> resolvedPath(const QString& storedPath);

} // namespace LockScreenSettings

} // namespace larkspire
