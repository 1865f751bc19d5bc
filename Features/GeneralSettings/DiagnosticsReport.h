#pragma once

// One diagnostics report as built: plain text lines joined by line feeds,
// with the file name a save dialog offers for it.

#include "Core/Data/DiagnosticsReportStyle.h"

#include <QString>
#include <QUuid>

namespace larkspire {

struct DiagnosticsReport {
    QUuid id;
    DiagnosticsReportStyle style = DiagnosticsReportStyle::redacted;
    QString text;
    QString suggestedFilename;
};

} // namespace larkspire
