#include "App/Dialogs/DialogWindowLoader.h"

#include "App/Dialogs/DialogPopupPolicy.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace larkspire {

namespace {

QQmlApplicationEngine& engine()
{
    // An application engine deletes the windows it loaded before itself. It
    // goes first thing as the application ends, while the windowing system
    // still is there to close them: the application deletes its children only
    // after it has let the windowing system go.
    static QPointer<QQmlApplicationEngine> shared;
    if (!shared) {
        shared = new QQmlApplicationEngine;
        QmlModuleImports::addTo(*shared);
        qAddPostRoutine([] { delete shared.data(); });
    }
    return *shared;
}

} // namespace

QQuickWindow* DialogWindowLoader::create(const QString& file)
{
    QQmlApplicationEngine& dialogs = engine();
    const qsizetype loaded = dialogs.rootObjects().size();
    dialogs.load(QmlModuleImports::url(QStringLiteral("Larkspire.Dialogs"), file));
    if (dialogs.rootObjects().size() == loaded) {
        return nullptr;
    }
    auto* window = qobject_cast<QQuickWindow*>(dialogs.rootObjects().constLast());
    if (window != nullptr) {
        DialogPopupPolicy::keep(*window);
    }
    return window;
}

QObject* DialogWindowLoader::dialogIn(QPointer<QQuickWindow>& window, const QString& file)
{
    if (!window) {
        window = create(file);
        if (!window) {
            return nullptr;
        }
    }
    return window->property("dialog").value<QObject*>();
}

void DialogWindowLoader::present(QQuickWindow& window)
{
    window.show();
    window.raise();
    window.requestActivate();
    QMetaObject::invokeMethod(window.property("dialog").value<QObject*>(), "open");
}

} // namespace larkspire
