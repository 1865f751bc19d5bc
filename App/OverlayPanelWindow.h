#pragma once

// The window of every overlay: frameless, translucent, never focused, above the
// other windows on every workspace. It takes the pointer only inside its input
// shape; everywhere else clicks and the pointer pass through to the windows below.
// A press into one of its text fields takes the keyboard for it, remembering the
// window in front so that ending text input can give the front back.

#include <QQuickWindow>
#include <QRegion>

class QBackingStore;

namespace larkspire {

class OverlayWindowSystem;
class TextFieldFocusFilter;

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

    // Takes the keyboard focus away from any text field in the window, drops the
    // input method's unfinished text and gives the front back to the window that
    // had it before text input began (or just lets the keyboard go).
    static void endTextInput(OverlayPanelWindow& window);

protected:
    bool event(QEvent* event) override;
    // The desktop asking again for pixels the window shows (its shape grew, a window above it went).
    void paintEvent(QPaintEvent* event) override;

private:
    // No item has changed or waits to be laid out since the last frame.
    bool hasNothingToDraw();
    // The software renderer's pixels of the window as its last frame left them; null while
    // there are none at the window's present size and density.
    QBackingStore* drawnPixels();
    void beginTextInputAfterClick();
    static bool isOwnWindow(quint64 window);

    OverlayWindowSystem& overlays_;
    QRegion inputShape_;
    // Null while it is being made (Qt delivers events to the window meanwhile).
    TextFieldFocusFilter* focusFilter_ = nullptr;
    // Of the last frame drawn; 0 before the first.
    qreal drawnRatio_ = 0;
};

} // namespace larkspire
