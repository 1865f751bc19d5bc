#pragma once

// The open dialog as Qt Quick's file dialog in a window of its own: one
// existing file of the requested kinds, starting in the home folder. The
// window is made on the first request and kept.

#include "Platform/OpenFileChooser.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class QQuickWindow;

namespace larkspire {

class DialogOpenFileChooser final : public QObject, public OpenFileChooser {
    Q_OBJECT
public:
    ~DialogOpenFileChooser() override;

    void begin(const Request& request, Completion completion) override;

    // The window of the dialog; null before the first request.
    QQuickWindow* window() const;

private Q_SLOTS:
    void answer(const QUrl& file);

private:
    QPointer<QQuickWindow> window_;
    Completion completion_;
};

} // namespace larkspire
