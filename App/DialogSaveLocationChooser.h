#pragma once

// The save dialog as Qt Quick's file dialog in a window of its own: files of the
// requested kind, the suggested name preset in the home folder, the default suffix
// added by the dialog to a name without one. The window is made on the first request and kept.

#include "Platform/SaveLocationChooser.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QQuickWindow;

namespace larkspire {

class DialogSaveLocationChooser final : public QObject, public SaveLocationChooser {
    Q_OBJECT
public:
    ~DialogSaveLocationChooser() override;

    void begin(const Request& request, Completion completion) override;

    // The window of the dialog; null before the first request.
    QQuickWindow* window() const;

private Q_SLOTS:
    void answer(const QUrl& file);

private:
    static void presetName(QQuickWindow& window, const QString& name);
    // The file as a local path; none for an empty answer or one that names no local file.
    static std::optional<QString> localPath(const QUrl& file);

    QPointer<QQuickWindow> window_;
    Completion completion_;
};

} // namespace larkspire
