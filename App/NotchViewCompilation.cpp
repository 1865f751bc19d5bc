/*
 * Starts a QML engine and an asynchronous load of the root view in it.
 */
#include "App/NotchViewCompilation.h"

#include "Shared/Runtime/QmlModuleImports.h"

namespace larkspire {

NotchViewCompilation NotchViewCompilation::start(const QUrl& view)
{
    NotchViewCompilation compilation;
    compilation.engine = std::make_unique<QQmlEngine>();
    // The modules must be importable before the component starts to load.
    QmlModuleImports::addTo(*compilation.engine);
    compilation.view = std::make_unique<QQmlComponent>(compilation.engine.get(), view, QQmlComponent::Asynchronous);
    return compilation;
}

} // namespace larkspire
