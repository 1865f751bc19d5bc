#pragma once

// Creating the view a NotchViewDescription names, as the notch surface and
// the home pages' pager do: its model and properties set as it is created.

#include "Core/Notch/NotchViewDescription.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace larkspire::testing {

// The view at `size`; null (with the component's errors in `error`) when it cannot be made.
inline std::unique_ptr<QQuickItem> createNotchView(
    QQmlEngine& engine, const NotchViewDescription& view, QSizeF size, QString* error = nullptr)
{
    QQmlComponent component(&engine, view.component);
    QVariantMap properties = view.properties;
    properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(properties));
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (item == nullptr) {
        if (error != nullptr) {
            *error = component.errorString();
        }
        return nullptr;
    }
    made.release();
    item->setSize(size);
    return std::unique_ptr<QQuickItem>(item);
}

} // namespace larkspire::testing
