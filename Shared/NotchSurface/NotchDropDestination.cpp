/*
 * Decides whether dragged files are taken over the notch and passes released ones to the
 * registered drop targets. Every query asks for the targets or reads the settings anew, so a drag
 * that accepts() allowed can still be refused by drop() if something changed in between. Zones
 * travel as text: zoneAt() returns the raw value, and reportTargeting() and drop() take it back.
 */
#include "Shared/NotchSurface/NotchDropDestination.h"

#include "Core/FeatureServices/NotchDropTargeting.h"
#include "Core/Settings/DragAndDropZoneLayout.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"
#include "Platform/DragPasteboard.h"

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

QList<QUrl> NotchDropDestination::fileURLs(const QList<QUrl>& urls) const
{
    QList<QUrl> files;
    for (const QUrl& url : urls) {
        // A URL can have the file scheme and still no path, so an empty path is left out as well.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            files.append(url);
        }
    }
    return files;
}

bool NotchDropDestination::accepts(const QStringList& formats, const QList<QUrl>& urls) const
{
    // One local file is enough: a drag with a web link and a file is accepted, and drop() filters
    // the link out again.
    return acceptsDrops() && !formats.contains(QLatin1String(DragPasteboard::fileTrayItemType))
        && !fileURLs(urls).isEmpty();
}

QString NotchDropDestination::zoneAt(qreal x, qreal y, qreal width, qreal height) const
{
    const std::optional<DragAndDropTarget> zone
        = DragAndDropZoneLayout::zoneAt({x, y}, settings_.dragAndDropActivityMode.value(), {width, height});
    return zone ? rawValue(*zone) : QString();
}

void NotchDropDestination::reportTargeting(bool isTargeted, const QString& zone) const
{
    if (NotchDropTargeting* targets = dropTargets_()) {
        targets->setTargeted(isTargeted);
        // The zone is cleared when targeting ends, whatever the caller passed, so no old zone
        // stays marked.
        targets->setTargetedDropTarget(isTargeted ? zone : QString());
    }
}

bool NotchDropDestination::drop(const QString& zone, const QList<QUrl>& files) const
{
    NotchDropTargeting* targets = dropTargets_();
    const QList<QUrl> local = fileURLs(files);
    if (targets == nullptr || local.isEmpty()) {
        return false;
    }
    const DragAndDropActivityMode mode = settings_.dragAndDropActivityMode.value();
    if (zone == u"tray") {
        // The handler runs only after both checks pass, and its answer becomes the result.
        return showsTray(mode) && settings_.isTrayLiveActivityEnabled.value() && targets->handleTrayDrop(local);
    }
    if (zone == u"airDrop") {
        return showsAirDrop(mode) && settings_.isAirDropLiveActivityEnabled.value()
            && targets->handlePasteboardDrop(local);
    }
    // An empty zone, which zoneAt() returns outside the zones, or an unknown one is refused.
    return false;
}

} // namespace larkspire
