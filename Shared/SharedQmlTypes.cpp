#include "Shared/SharedQmlTypes.h"

#include "Shared/Shapes/ShapePaths.h"

#include <QQmlEngine>

namespace larkspire {

void registerSharedQmlTypes()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    constexpr const char* uri = "Larkspire.Shared";
    qmlRegisterSingletonType<ShapePaths>(
        uri, 1, 0, "ShapePaths", [](QQmlEngine*, QJSEngine*) -> QObject* { return new ShapePaths; });
}

} // namespace larkspire
