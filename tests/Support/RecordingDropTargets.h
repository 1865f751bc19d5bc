#pragma once

// The notch's drop targets as a feature registers them, recording what it is
// asked: targeting as a drag comes near and ends, what the drop overlay
// reports of the drag, and the files dropped on each zone, which it takes while `takesFiles` is set.

#include "Core/FeatureServices/NotchDropTargeting.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace larkspire::testing {

// With `showsZonesThrough` set, the targeting also goes to the program's own
// targets, so that the notch opens its drop zones as it does for a real drag;
// the drops stay the recorder's.
class RecordingDropTargets final : public NotchDropTargeting {
public:
    bool isTargeted() const override { return targeted; }
    void beginTargeting() override
    {
        targeted = true;
        ++begins;
        if (showsZonesThrough != nullptr) {
            showsZonesThrough->beginTargeting();
        }
    }
    void endTargeting() override
    {
        targeted = false;
        ++ends;
        if (showsZonesThrough != nullptr) {
            showsZonesThrough->endTargeting();
        }
    }
    void setTargeted(bool isTargeted) override
    {
        targetedReports.append(isTargeted);
        if (showsZonesThrough != nullptr) {
            showsZonesThrough->setTargeted(isTargeted);
        }
    }
    void setTargetedDropTarget(const QString& zone) override { zoneReports.append(zone); }
    bool handleTrayDrop(const QList<QUrl>& files) override
    {
        trayDrops.append(files);
        return takesFiles;
    }
    bool handlePasteboardDrop(const QList<QUrl>& files) override
    {
        airDropDrops.append(files);
        return takesFiles;
    }

    bool targeted = false;
    int begins = 0;
    int ends = 0;
    bool takesFiles = true;
    NotchDropTargeting* showsZonesThrough = nullptr;
    QList<bool> targetedReports;
    QStringList zoneReports;
    QList<QList<QUrl>> trayDrops;
    QList<QList<QUrl>> airDropDrops;
};

} // namespace larkspire::testing
