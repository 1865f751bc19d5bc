#include "App/TextFieldFocusFilter.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace larkspire {

TextFieldFocusFilter::TextFieldFocusFilter(QQuickWindow& window)
    : QObject(&window), window_(window), lastFocus_(window.activeFocusItem())
{
    connect(&window, &QQuickWindow::activeFocusItemChanged, this, &TextFieldFocusFilter::judgeFocusChange);
}

TextFieldFocusFilter::Delivery::Delivery(TextFieldFocusFilter& filter, const QEvent& event)
    : filter_(filter), outer_(filter.trigger_)
{
    // Events Qt sends the window while it delivers an input event (focus
    // bookkeeping, updates) belong to that input event.
    if (event.isInputEvent() || outer_.kind == TextFieldFocusRule::Trigger::Kind::None) {
        filter.trigger_ = filter.triggerOf(event);
    }
}

TextFieldFocusFilter::Delivery::~Delivery()
{
    filter_.trigger_ = outer_;
}

bool TextFieldFocusFilter::isTextField(const QQuickItem* item)
{
    // TextField and TextArea derive from these two.
    return item != nullptr && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

TextFieldFocusRule::Trigger TextFieldFocusFilter::triggerOf(const QEvent& event)
{
    using Kind = TextFieldFocusRule::Trigger::Kind;
    switch (event.type()) {
    case QEvent::KeyPress:
        return {Kind::KeyPress, {}};
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressPosition_ = static_cast<const QMouseEvent&>(event).scenePosition();
        return {Kind::MousePress, *pressPosition_};
    case QEvent::MouseButtonRelease:
        // Qt Quick's text fields take the focus when the click is released:
        // the click counts where it was pressed.
        if (const std::optional<QPointF> press = std::exchange(pressPosition_, std::nullopt)) {
            return {Kind::MousePress, *press};
        }
        return {Kind::Other, {}};
    default:
        return {Kind::Other, {}};
    }
}

void TextFieldFocusFilter::judgeFocusChange()
{
    if (restoring_) {
        return;
    }
    QQuickItem* focused = window_.activeFocusItem();
    if (!isTextField(focused) || focused == lastFocus_) {
        lastFocus_ = focused;
        return;
    }
    const QRectF field = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
    if (TextFieldFocusRule::isUserFocus(trigger_, field)) {
        lastFocus_ = focused;
        return;
    }
    restoring_ = true;
    focused->setFocus(false);
    QQuickItem* previous = lastFocus_ != nullptr ? lastFocus_.data() : window_.contentItem();
    previous->forceActiveFocus();
    restoring_ = false;
}

} // namespace larkspire
