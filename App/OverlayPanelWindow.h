#pragma once

// The window of every overlay: frameless, translucent, never focused, above the
// other windows on every workspace. It takes the pointer only inside its input
// shape; everywhere else clicks and the pointer pass through to the windows below.

#include <QQuickWindow>
#include <QRegion>

namespace larkspire {

class OverlayWindowSystem;

class OverlayPanelWindow : public QQuickWindow {
    Q_OBJECT
public:
    explicit OverlayPanelWindow(OverlayWindowSystem& overlays, QWindow* parent = nullptr);

    // In window coordinates; an empty shape lets everything through.
    void setInputShape(const QRegion& shape);
    const QRegion& inputShape() const { return inputShape_; }

    // Shows the window above the others without activating anything.
    void orderFrontRegardless();
    void orderOut();

    // Takes the keyboard focus away from any text field in the window.
    static void endTextInput(OverlayPanelWindow& window);

private:
    OverlayWindowSystem& overlays_;
    QRegion inputShape_;
};

} // namespace larkspire
