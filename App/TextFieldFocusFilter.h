#pragma once

// Keeps the keyboard focus of a Qt Quick window out of its text fields unless a
// person asked for it (see TextFieldFocusRule): when a field gains the active
// focus outside such an event, the focus goes back to where it was.

#include "App/TextFieldFocusRule.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

class QEvent;
class QQuickItem;
class QQuickWindow;

namespace larkspire {

class TextFieldFocusFilter : public QObject {
    Q_OBJECT
public:
    explicit TextFieldFocusFilter(QQuickWindow& window);

    // While it lives, focus changes are judged against `event`, the event the
    // window is delivering.
    class Delivery {
    public:
        Delivery(TextFieldFocusFilter& filter, const QEvent& event);
        ~Delivery();
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;

    private:
        TextFieldFocusFilter& filter_;
        TextFieldFocusRule::Trigger outer_;
    };

    static bool isTextField(const QQuickItem* item);

private:
    TextFieldFocusRule::Trigger triggerOf(const QEvent& event);
    void judgeFocusChange();

    QQuickWindow& window_;
    TextFieldFocusRule::Trigger trigger_;
    std::optional<QPointF> pressPosition_;
    QPointer<QQuickItem> lastFocus_;
    bool restoring_ = false;
};

} // namespace larkspire
