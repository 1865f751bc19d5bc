/*
 * Defines the abstract surface's constructor, which just passes on the parent.
 */
#include "Core/Notch/NotchSurfaceModel.h"

namespace larkspire {

NotchSurfaceModel::NotchSurfaceModel(QObject* parent) : QObject(parent)
{
}

} // namespace larkspire
