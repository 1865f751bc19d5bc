/*
 * Lets QML tests write the model's values by name through the meta-object system. assign() looks
 * up each property, merges a partial object into the current value if the property is a value
 * type, and writes the result through the property's setter, so the usual change signals follow.
 * Names or values that do not fit give a warning and the remaining entries are still applied.
 */
#include "NotchSurfaceModelDouble.h"

#include "Core/Notch/NotchAnimations.h"

#include <QMetaProperty>

namespace {

// `current` with the fields `fields` names set, for a value type.
QVariant withFields(QVariant current, const QVariantMap& fields)
{
    const QMetaObject* meta = current.metaType().metaObject();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const int index = meta->indexOfProperty(it.key().toUtf8().constData());
        // This changes the by-value copy only; the model sees the merged value once, when assign()
        // writes it back.
        if (index < 0 || !meta->property(index).writeOnGadget(current.data(), it.value())) {
            qWarning("NotchSurfaceModelDouble: %s has no writable field %s", current.typeName(), qPrintable(it.key()));
        }
    }
    return current;
}

} // namespace

void NotchSurfaceModelDouble::assign(const QVariantMap& values)
{
    // A QVariantMap iterates in key order, so values are written alphabetically, not in the order
    // the test lists them.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int index = metaObject()->indexOfProperty(it.key().toUtf8().constData());
        if (index < 0) {
            qWarning("NotchSurfaceModelDouble: no value %s", qPrintable(it.key()));
            continue;
        }
        const QMetaProperty property = metaObject()->property(index);
        QVariant value = it.value();
        if ((property.metaType().flags() & QMetaType::IsGadget)
            && value.metaType() == QMetaType::fromType<QVariantMap>()) {
            value = withFields(property.read(this), value.toMap());
        }
        if (!property.write(this, value)) {
            qWarning("NotchSurfaceModelDouble: %s does not take %s", property.name(), value.typeName());
        }
    }
}

larkspire::NotchContentTransition NotchSurfaceModelDouble::contentTransition(
    double notchHeight, double baseHeight, bool isExpandedPresentation) const
{
    larkspire::NotchAnimations animations;
    // All three transitions get the same animation, so the result does not depend on which one
    // make() picks.
    animations.openContentTransition = transitionAnimation_;
    animations.expandLiveActivityContentTransition = transitionAnimation_;
    animations.closeLiveActivityContentTransition = transitionAnimation_;
    return larkspire::NotchContentTransition::make(animations, notchHeight, baseHeight, isExpandedPresentation);
}
