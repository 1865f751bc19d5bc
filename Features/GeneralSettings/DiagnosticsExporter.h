#pragma once

// Saves a diagnostics report where the person chose: the report's text as
// UTF-8, written atomically (a failed write leaves no partial file and keeps
// an older file of that name), then one export row in the local database. A
// failed save is reported and not recorded; a failed record is logged and the
// saved file stays. Main thread only.

#include "Features/GeneralSettings/DiagnosticsReport.h"

#include <QDateTime>

#include <functional>

namespace larkspire {

class LocalDataStore;

class DiagnosticsExporter {
public:
    // `store` answers the local database, or null while there is none.
    explicit DiagnosticsExporter(
        std::function<LocalDataStore*()> store,
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); });

    // Empty on success, else why the file could not be saved.
    QString exportReport(const DiagnosticsReport& report, const QString& path) const;

private:
    void record(const DiagnosticsReport& report) const;

    std::function<LocalDataStore*()> store_;
    std::function<QDateTime()> now_;
};

} // namespace larkspire
