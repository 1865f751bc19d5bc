#pragma once

// Reads the accessory lines of "pmset -g accps" output:
//
//   -InternalBattery-0 (id=4653155)	87%; charging; 1:02 remaining present: true
//   -AirPods Pro (id=123)	62%; discharging
//
// one entry per accessory line (the computer's internal battery left out),
// named by its normalised product name. Output that is not UTF-8 or larger
// than the size cap reads as no entries; lines over the line cap and digits
// that do not fit are skipped.

#include "BluetoothBatteryTables.h"

#include <QByteArray>

namespace larkspire::PmsetAccessoryBatteryParser {

constexpr qsizetype maximumSize = 256 * 1024;
constexpr qsizetype maximumLineLength = 1024;

QList<PmsetAccessoryBatteryEntry> parse(const QByteArray& output);

} // namespace larkspire::PmsetAccessoryBatteryParser
