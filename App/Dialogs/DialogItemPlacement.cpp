#include "App/Dialogs/DialogItemPlacement.h"

#include <QChildEvent>
#include <QQuickWindow>

namespace larkspire {

using namespace Qt::StringLiterals;

void DialogItemPlacement::keep(QQuickWindow& window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    auto* placement = new DialogItemPlacement(&window);
    const QList<QObject*> parts = window.findChildren<QObject*>();
    for (QObject* part : parts) {
        if (part->inherits("QQuickAbstractDialog")) {
            part->installEventFilter(placement);
        }
    }
#else
    // Qt 6.4 draws every dialog as an item of its window.
    Q_UNUSED(window)
#endif
}

bool DialogItemPlacement::eventFilter(QObject* watched, QEvent* event)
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
    } else if (child->inherits("QQuickPopup")) {
        child->setProperty("popupType", u"Item"_s);
    }
    return false;
}

} // namespace larkspire
