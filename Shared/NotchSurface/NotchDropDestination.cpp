#include "Shared/NotchSurface/NotchDropDestination.h"

#include "Core/FeatureServices/NotchDropTargeting.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"

namespace larkspire {

NotchDropDestination::NotchDropDestination(
    MediaAndFilesSettingsStore& settings, DropTargets dropTargets, QObject* parent)
    : QObject(parent), settings_(settings), dropTargets_(std::move(dropTargets))
{
}

bool NotchDropDestination::acceptsDrops() const
{
    return dropTargets_() != nullptr;
}

QString NotchDropDestination::mode() const
{
    return rawValue(settings_.dragAndDropActivityMode.value());
}

bool NotchDropDestination::drop(const QString& zone, const QList<QUrl>& files) const
{
    NotchDropTargeting* targets = dropTargets_();
    if (targets == nullptr || files.isEmpty()) {
        return false;
    }
    const DragAndDropActivityMode mode = settings_.dragAndDropActivityMode.value();
    if (zone == u"tray") {
        const bool showsTray = mode != DragAndDropActivityMode::airDrop;
        return showsTray && settings_.isTrayLiveActivityEnabled.value() && targets->handleTrayDrop(files);
    }
    if (zone == u"airDrop") {
        const bool showsAirDrop = mode != DragAndDropActivityMode::tray;
        return showsAirDrop && settings_.isAirDropLiveActivityEnabled.value() && targets->handlePasteboardDrop(files);
    }
    return false;
}

} // namespace larkspire
