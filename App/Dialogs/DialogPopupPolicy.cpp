/*
 * Follows each dialog's parts as they are made, with one event filter in two steps: from the
 * dialog to its platform helper, then from the helper to the popup, whose properties it sets.
 */
#include "App/Dialogs/DialogPopupPolicy.h"

#include <QChildEvent>
#include <QQuickWindow>

namespace larkspire {

using namespace Qt::StringLiterals;

void DialogPopupPolicy::keep(QQuickWindow& window)
{
    // The window owns the filter as its parent. Only dialogs already in the window are found
    // below, so the view must have loaded before this call.
    auto* policy = new DialogPopupPolicy(&window);
    const QList<QObject*> parts = window.findChildren<QObject*>();
    for (QObject* part : parts) {
        if (part->inherits("QQuickAbstractDialog")) {
            part->installEventFilter(policy);
        }
    }
}

bool DialogPopupPolicy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ChildAdded) {
        return false;
    }
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (watched->inherits("QQuickAbstractDialog")) {
        // The helper is still being made: the part that draws the dialog becomes its child next.
        if (child->inherits("QPlatformDialogHelper")) {
            child->installEventFilter(this);
        }
        return false;
    }
    if (child->inherits("QQuickPopup")) {
        child->setProperty("closePolicy", u"CloseOnEscape"_s);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        child->setProperty("popupType", u"Item"_s);
#endif
    }
    return false;
}

} // namespace larkspire
