#pragma once

// Tells, before Qt starts, whether there is a desktop to show the notch on, so
// that the program can say so plainly instead of failing inside the platform plugin.

#include <QString>

namespace larkspire::DisplayCheck {

// An English sentence saying why the program cannot start here, or an empty string.
QString problemForStart();

} // namespace larkspire::DisplayCheck
