#pragma once

// What the notch's drop overlay asks when files are dragged over it and
// released: whether a drag is taken at all (local files, not a drag out of
// the file tray, and drop targets registered), which zone of the
// drag-and-drop mode lies under the pointer, and whether the drop on a zone
// was taken. It reports the drag's targeting to the drop targets. Files go only to the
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
#include <QStringList>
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
    // The local files among the URLs (a mixed drag keeps its files).
    Q_INVOKABLE QList<QUrl> fileURLs(const QList<QUrl>& urls) const;
    // A drag with these types and URLs is taken: it carries local files, did
    // not start in the file tray, and drop targets are registered.
    Q_INVOKABLE bool accepts(const QStringList& formats, const QList<QUrl>& urls) const;
    // The zone ("airDrop", "tray") of the current mode under the point of a
    // surface of this size, empty over none.
    Q_INVOKABLE QString zoneAt(qreal x, qreal y, qreal width, qreal height) const;
    // Tells the drop targets whether an acceptable drag is over the notch and the zone under it.
    Q_INVOKABLE void reportTargeting(bool isTargeted, const QString& zone) const;
    // Hands the files released over `zone` ("tray" or "airDrop") to the drop
    // targets when the mode shows that zone and its switch is on; true when
    // they were taken.
    Q_INVOKABLE bool drop(const QString& zone, const QList<QUrl>& files) const;

private:
    MediaAndFilesSettingsStore& settings_;
    DropTargets dropTargets_;
};

} // namespace larkspire
