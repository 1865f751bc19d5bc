#pragma once

// The notch's drop targets as a feature registers them, recording what it is
// asked: targeting as a drag comes near and ends, what the drop overlay
// reports of the drag, and the files dropped on each zone, which it takes while `takesFiles` is set.

#include "Core/FeatureServices/NotchDropTargeting.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace larkspire::testing {

class RecordingDropTargets final : public NotchDropTargeting {
public:
    bool isTargeted() const override { return targeted; }
    void beginTargeting() override
    {
        targeted = true;
        ++begins;
    }
    void endTargeting() override
    {
        targeted = false;
        ++ends;
    }
    void setTargeted(bool isTargeted) override { targetedReports.append(isTargeted); }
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
    QList<bool> targetedReports;
    QStringList zoneReports;
    QList<QList<QUrl>> trayDrops;
    QList<QList<QUrl>> airDropDrops;
};

} // namespace larkspire::testing
