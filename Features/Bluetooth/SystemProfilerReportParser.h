#pragma once

// Reads the JSON of "system_profiler SPBluetoothDataType -json": the first
// element of "SPBluetoothDataType", the controller's dictionary, is the
// report. Output larger than the size cap, nested deeper than the depth cap,
// or of another shape reads as no report.

#include <QByteArray>
#include <QVariantMap>

#include <optional>

namespace larkspire::SystemProfilerReportParser {

constexpr qsizetype maximumSize = 4 * 1024 * 1024;
constexpr int maximumDepth = 32;

std::optional<QVariantMap> parse(const QByteArray& output);

} // namespace larkspire::SystemProfilerReportParser
