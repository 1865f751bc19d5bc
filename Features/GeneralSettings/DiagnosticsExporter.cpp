/*
 * Writes the report to the chosen file and then notes the export in the database. The file decides
 * the answer: a failure to record it is only logged.
 */
#include "Features/GeneralSettings/DiagnosticsExporter.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Data/LocalDataStoreError.h"
#include "Foundation/Logging.h"

#include <QSaveFile>

namespace larkspire {

LARKSPIRE_LOGGER(lcDiagnostics, "larkspire.feature.generalsettings")

DiagnosticsExporter::DiagnosticsExporter(std::function<LocalDataStore*()> store, std::function<QDateTime()> now)
    : store_(std::move(store)), now_(std::move(now))
{
}

QString DiagnosticsExporter::exportReport(const DiagnosticsReport& report, const QString& path) const
{
    if (path.isEmpty()) {
        return QStringLiteral("No file was chosen.");
    }
    QSaveFile file(path);
    const QByteArray bytes = report.text.toUtf8();
    // The steps stop at the first failure, and a short write counts as one. Only commit() puts the
    // new file in place of an older one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // Taken before cancelWriting() so that the text describes the step that failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        qCWarning(lcDiagnostics) << "diagnostics export to" << privateValue(path) << "failed:" << reason;
        return reason;
    }
    record(report);
    return {};
}

void DiagnosticsExporter::record(const DiagnosticsReport& report) const
{
    // Asked anew for each export, so the database may come or go between two; an empty function
    // counts as none.
    LocalDataStore* store = store_ ? store_() : nullptr;
    if (store == nullptr) {
        return;
    }
    try {
        store->recordDiagnosticsExport(report.style, now_());
    } catch (const LocalDataStoreError& error) {
        qCWarning(lcDiagnostics) << "diagnostics export not recorded:" << error.text();
    }
}

} // namespace larkspire
