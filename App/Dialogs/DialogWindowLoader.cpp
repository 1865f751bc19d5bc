#include "App/Dialogs/DialogWindowLoader.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace larkspire {

namespace {

QQmlApplicationEngine& engine()
{
    // An application engine deletes the windows it loaded before itself.
    static QPointer<QQmlApplicationEngine> shared;
    if (!shared) {
        shared = new QQmlApplicationEngine(QCoreApplication::instance());
        QmlModuleImports::addTo(*shared);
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
    return qobject_cast<QQuickWindow*>(dialogs.rootObjects().constLast());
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
