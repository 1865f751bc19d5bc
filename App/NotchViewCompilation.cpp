#include "App/NotchViewCompilation.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QCoreApplication>
#include <QEvent>

namespace larkspire {

NotchViewCompilation NotchViewCompilation::start(const QUrl& view)
{
    NotchViewCompilation compilation;
    compilation.engine = std::make_unique<QQmlEngine>();
    QmlModuleImports::addTo(*compilation.engine);
    compilation.view = std::make_unique<QQmlComponent>(compilation.engine.get(), view, QQmlComponent::Asynchronous);
    return compilation;
}

void NotchViewCompilation::answerLoader() const
{
    // What the loader thread asks of the main thread comes as a posted event of
    // this type; only those are delivered, so nothing else runs early.
    if (view) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::User);
    }
}

} // namespace larkspire
