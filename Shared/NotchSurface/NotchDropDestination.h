#pragma once

// What the notch's drop overlay asks when files are dragged over it and
// released: whether drops are taken at all, which zones the drag-and-drop
// mode shows, and whether the drop on a zone was taken. Files go only to the
// drop targets a feature registered; while none is registered every drop is
// refused, so a source that offered a move never deletes files that nobody
// received. The mode and both zone switches are read at drop time.
//
//   NotchDropDestination destination(settings.mediaAndFiles(), [&] { return features.dropTargeting; });
//   rootViewInputs.setDropDestination(&destination);
//
// Main thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class MediaAndFilesSettingsStore;
class NotchDropTargeting;

class NotchDropDestination : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")
public:
    // The registered drop targets, or null while no feature offers any.
    using DropTargets = std::function<NotchDropTargeting*()>;

    NotchDropDestination(MediaAndFilesSettingsStore& settings, DropTargets dropTargets, QObject* parent = nullptr);

    Q_INVOKABLE bool acceptsDrops() const;
    // "airDrop", "tray" or "combined": the zones a drag is offered.
    Q_INVOKABLE QString mode() const;
    // Hands the files released over `zone` ("tray" or "airDrop") to the drop
    // targets when the mode shows that zone and its switch is on; true when
    // they were taken.
    Q_INVOKABLE bool drop(const QString& zone, const QList<QUrl>& files) const;

private:
    MediaAndFilesSettingsStore& settings_;
    DropTargets dropTargets_;
};

} // namespace larkspire
