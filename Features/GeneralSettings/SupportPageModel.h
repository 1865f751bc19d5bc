#pragma once

// The Support page's state and commands: the diagnostics report previewed
// (built in the chosen style, shown, then saved exactly as shown) and the
// feedback mail. Results come back as the page's lines; nothing is kept
// after the page is left. Main thread only.

#include "Features/GeneralSettings/DiagnosticsExporter.h"
#include "Features/GeneralSettings/DiagnosticsReportBuilder.h"
#include "Features/GeneralSettings/FeedbackComposer.h"
#include "Platform/SaveLocationChooser.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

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
public:
    struct Dependencies {
        const DiagnosticsReportBuilder& reports;
        const DiagnosticsExporter& exporter;
        SaveLocationChooser& saveLocation;
        FeedbackComposer& feedback;
        QUrl supportPage;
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

    Q_INVOKABLE void preview();
    Q_INVOKABLE void cancelPreview();
    // Closes the preview, asks where to save it, and saves the previewed
    // report there; false when cancelled or not saved (exportError says why).
    Q_INVOKABLE bool exportPreview();
    Q_INVOKABLE void dismissExportError();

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
    static FeedbackDraft draft(const QString& kind, const QString& summary, const QString& details,
        const QString& steps, bool includeDiagnostics);

    Dependencies dependencies_;
    DiagnosticsReportStyle style_ = DiagnosticsReportStyle::redacted;
    std::optional<DiagnosticsReport> preview_;
    QString exportError_;
};

} // namespace larkspire
