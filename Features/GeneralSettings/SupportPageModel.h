#pragma once

// The Support page's state and commands: the diagnostics report previewed
// (built in the chosen style, shown, then saved exactly as shown), the
// feedback mail and the confirmed deletions of local data, each ending in one
// result line. The model outlives the page, so each visit of the page begins
// by setting it back to its start (beginVisit()). Main thread only.

#include "Features/GeneralSettings/DiagnosticsExporter.h"
#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"
#include "Features/GeneralSettings/FeedbackComposer.h"

#include "Core/Data/LocalDataController.h"
#include "Platform/SaveLocationChooser.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace larkspire {

class SupportPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the general settings feature")
    // "redacted" or "raw": the style of the next preview.
    Q_PROPERTY(QString diagnosticsStyle READ diagnosticsStyle WRITE setDiagnosticsStyle NOTIFY changed)
    Q_PROPERTY(bool isPreviewShown READ isPreviewShown NOTIFY changed)
    Q_PROPERTY(QString previewText READ previewText NOTIFY changed)
    Q_PROPERTY(QString previewFilename READ previewFilename NOTIFY changed)
    // Why the last export failed; empty while none did.
    Q_PROPERTY(QString exportError READ exportError NOTIFY changed)
    Q_PROPERTY(QString supportAddress READ supportAddress CONSTANT)
    Q_PROPERTY(QString supportPage READ supportPage CONSTANT)
    // Without a controller the data buttons are disabled.
    Q_PROPERTY(bool hasDataController READ hasDataController NOTIFY changed)
    Q_PROPERTY(bool isLocalHistoryUnavailable READ isLocalHistoryUnavailable NOTIFY changed)
    // The result of the last confirmed deletion; empty before the first.
    Q_PROPERTY(QString deletionMessage READ deletionMessage NOTIFY changed)
public:
    struct Dependencies {
        const DiagnosticsReportBuilder& reports;
        const DiagnosticsExporter& exporter;
        SaveLocationChooser& saveLocation;
        FeedbackComposer& feedback;
        QUrl supportPage;
        // The program's one controller of local data, asked when needed; none: nothing can be deleted.
        std::function<LocalDataController*()> localData;
    };

    explicit SupportPageModel(Dependencies dependencies, QObject* parent = nullptr);

    QString diagnosticsStyle() const { return DiagnosticsReportBuilder::styleName(style_); }
    void setDiagnosticsStyle(const QString& style);
    bool isPreviewShown() const { return preview_.has_value(); }
    QString previewText() const { return preview_ ? preview_->text : QString(); }
    QString previewFilename() const { return preview_ ? preview_->suggestedFilename : QString(); }
    QString exportError() const { return exportError_; }
    QString supportAddress() const { return dependencies_.feedback.supportAddress(); }
    QString supportPage() const { return dependencies_.supportPage.toString(); }
    bool hasDataController() const { return controller() != nullptr; }
    bool isLocalHistoryUnavailable() const;
    QString deletionMessage() const { return deletionMessage_; }

    Q_INVOKABLE void preview();
    Q_INVOKABLE void cancelPreview();
    // Closes the preview, asks where to save it (a modal dialog, waited for), and
    // saves the previewed report there; false when cancelled or not saved (exportError says why).
    Q_INVOKABLE bool exportPreview();
    Q_INVOKABLE void dismissExportError();

    // Runs a confirmed deletion: "clipboard", "smart", "integrations" or "all".
    Q_INVOKABLE void performDeletion(const QString& kind);
    // A page that opens starts anew: a redacted next preview, none shown, no result line.
    Q_INVOKABLE void beginVisit();

    // `kind` is "bug" or "feature".
    Q_INVOKABLE bool canSendFeedback(const QString& summary, const QString& details) const;
    // Copies the mail to the clipboard; the line the form shows.
    Q_INVOKABLE QString copyFeedback(const QString& kind, const QString& summary, const QString& details,
        const QString& steps, bool includeDiagnostics);
    // Opens the mail program; empty when it took the mail, else the line the form shows.
    Q_INVOKABLE QString sendFeedback(const QString& kind, const QString& summary, const QString& details,
        const QString& steps, bool includeDiagnostics);

Q_SIGNALS:
    void changed();

private:
    LocalDataController* controller() const { return dependencies_.localData ? dependencies_.localData() : nullptr; }
    static FeedbackDraft draft(const QString& kind, const QString& summary, const QString& details,
        const QString& steps, bool includeDiagnostics);

    Dependencies dependencies_;
    DiagnosticsReportStyle style_ = DiagnosticsReportStyle::redacted;
    std::optional<DiagnosticsReport> preview_;
    QString exportError_;
    QString deletionMessage_;
};

} // namespace larkspire
