/*
 * Runs the support page's three jobs over the services handed in: a diagnostics report that is
 * previewed and then exported, feedback that is mailed or copied, and the deletion of local data.
 * One changed signal serves every property that can change, so each command that alters state
 * emits it afterwards. An export needs a preview made before it and uses it up. The feedback calls
 * keep no state here and answer with the line to show.
 */
#include "Features/GeneralSettings/SupportPageModel.h"

#include <QHash>

namespace larkspire {

SupportPageModel::SupportPageModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void SupportPageModel::setDiagnosticsStyle(const QString& style)
{
    // Every name but "raw" selects the redacted style, so a misspelt name never leads to the raw
    // report.
    const DiagnosticsReportStyle chosen
        = style == QStringLiteral("raw") ? DiagnosticsReportStyle::raw : DiagnosticsReportStyle::redacted;
    if (chosen != style_) {
        style_ = chosen;
        Q_EMIT changed();
    }
}

void SupportPageModel::preview()
{
    // Built in the style held now; a later change of style leaves the report already shown as it
    // is.
    preview_ = dependencies_.reports.makeReport(style_);
    Q_EMIT changed();
}

void SupportPageModel::cancelPreview()
{
    preview_.reset();
    Q_EMIT changed();
}

bool SupportPageModel::exportPreview()
{
    if (!preview_) {
        return false;
    }
    // What the person read is what is saved: the previewed report, not a new one.
    const DiagnosticsReport report = *std::exchange(preview_, std::nullopt);
    // preview_ is already empty here, so the page can close the preview before the modal dialog
    // opens. After a cancelled dialog, preview() must run again before another export.
    Q_EMIT changed();
    const std::optional<QString> path
        = dependencies_.saveLocation.runModal({report.suggestedFilename, QStringLiteral("Export Diagnostics")});
    if (!path) {
        return false;
    }
    // The exporter answers with an error text, empty on success, so a successful export also
    // clears the error of an earlier one.
    exportError_ = dependencies_.exporter.exportReport(report, *path);
    Q_EMIT changed();
    return exportError_.isEmpty();
}

void SupportPageModel::dismissExportError()
{
    exportError_.clear();
    Q_EMIT changed();
}

bool SupportPageModel::isLocalHistoryUnavailable() const
{
    const LocalDataController* localData = controller();
    // A missing controller gives false here; hasDataController() reports that case.
    return localData && !localData->hasDatabase();
}

void SupportPageModel::performDeletion(const QString& kind)
{
    LocalDataController* localData = controller();
    // Each name the page may pass maps to one controller method, so a new kind of deletion needs
    // an entry here.
    const QHash<QString, void (LocalDataController::*)()> operations {
        {QStringLiteral("clipboard"), &LocalDataController::clearClipboardHistory},
        {QStringLiteral("smart"), &LocalDataController::clearSmartDecisionCache},
        {QStringLiteral("integrations"), &LocalDataController::clearIntegrationHistory},
        {QStringLiteral("all"), &LocalDataController::resetAllLocalData},
    };
    const auto operation = operations.constFind(kind);
    // An unknown kind or a missing controller ends the call without a signal, and the previous
    // result line stays.
    if (!localData || operation == operations.cend()) {
        return;
    }
    // The success line is set only after the operation returns; an exception skips it and supplies
    // the failure line instead.
    try {
        (localData->**operation)();
        deletionMessage_ = kind == QStringLiteral("all") ? QStringLiteral("All local data was reset.")
                                                         : QStringLiteral("Local data was cleared.");
    } catch (const std::exception& failure) {
        // Each failure's what() is its description, the unavailable database's included.
        deletionMessage_ = QStringLiteral("Could not finish deleting local data: ") + QString::fromUtf8(failure.what());
    }
    Q_EMIT changed();
}

void SupportPageModel::beginVisit()
{
    // Signals only when something differs from the start state, so a repeated visit to an
    // untouched page stays quiet.
    if (!deletionMessage_.isEmpty() || style_ != DiagnosticsReportStyle::redacted || preview_) {
        deletionMessage_.clear();
        style_ = DiagnosticsReportStyle::redacted;
        preview_.reset();
        Q_EMIT changed();
    }
}

FeedbackDraft SupportPageModel::draft(
    const QString& kind, const QString& summary, const QString& details, const QString& steps, bool includeDiagnostics)
{
    // Every kind but "feature" counts as a bug, so the empty kind passed by canSendFeedback() is
    // accepted too.
    return {kind == QStringLiteral("feature") ? FeedbackKind::feature : FeedbackKind::bug, summary, details, steps,
        includeDiagnostics};
}

bool SupportPageModel::canSendFeedback(const QString& summary, const QString& details) const
{
    // Kind, steps and diagnostics are fixed here, so the answer varies with the summary and
    // details alone.
    return draft(QString(), summary, details, QString(), false).canSend();
}

QString SupportPageModel::copyFeedback(
    const QString& kind, const QString& summary, const QString& details, const QString& steps, bool includeDiagnostics)
{
    dependencies_.feedback.copy(draft(kind, summary, details, steps, includeDiagnostics));
    return QStringLiteral("Copied. Paste it into an email to %1.").arg(supportAddress());
}

QString SupportPageModel::sendFeedback(
    const QString& kind, const QString& summary, const QString& details, const QString& steps, bool includeDiagnostics)
{
    switch (dependencies_.feedback.send(draft(kind, summary, details, steps, includeDiagnostics))) {
    case FeedbackComposer::SendResult::openedMailApp:
        return {};
    case FeedbackComposer::SendResult::copiedBecauseTooLong:
        return QStringLiteral("The message is too long for a mail link, so the text was copied. Paste it into an "
                              "email to %1.")
            .arg(supportAddress());
    case FeedbackComposer::SendResult::copiedWithoutMailApp:
        // Leaves the switch for the return below, which gives the function a result on every path.
        break;
    }
    return QStringLiteral("No mail app is set up, so the text was copied. Paste it into an email to %1.")
        .arg(supportAddress());
}

} // namespace larkspire
