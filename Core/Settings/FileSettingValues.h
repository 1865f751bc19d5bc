#pragma once

// What the file features' setting values carry besides their raw strings:
// the drop zones of each drag-and-drop mode, left to right, and the
// localisation key of each case's title.

#include "Core/Settings/DragAndDropActivityMode.h"
#include "Core/Settings/DragAndDropTarget.h"
#include "Core/Settings/FileConverterAudioQuality.h"
#include "Core/Settings/FileConverterExistingFileBehavior.h"
#include "Core/Settings/FileConverterOutputLocation.h"
#include "Core/Settings/FileConverterVideoQuality.h"
#include "Core/Settings/FileTrayScrollDirection.h"

#include <QString>

#include <algorithm>
#include <span>

namespace larkspire {

inline constexpr std::array<DragAndDropTarget, 2> dragAndDropZonesLeftToRight {
    DragAndDropTarget::airDrop, DragAndDropTarget::tray};

// The mode's drop zones, left to right.
constexpr std::span<const DragAndDropTarget> targets(DragAndDropActivityMode mode)
{
    const std::span<const DragAndDropTarget> both(dragAndDropZonesLeftToRight);
    switch (mode) {
    case DragAndDropActivityMode::airDrop:
        return both.first(1);
    case DragAndDropActivityMode::tray:
        return both.last(1);
    case DragAndDropActivityMode::combined:
        break;
    }
    return both;
}

constexpr bool showsAirDrop(DragAndDropActivityMode mode)
{
    return std::ranges::find(targets(mode), DragAndDropTarget::airDrop) != targets(mode).end();
}

constexpr bool showsTray(DragAndDropActivityMode mode)
{
    return std::ranges::find(targets(mode), DragAndDropTarget::tray) != targets(mode).end();
}

// The combined mode's title key ends in ".both".
inline QString titleKey(DragAndDropActivityMode mode)
{
    return mode == DragAndDropActivityMode::combined
        ? QStringLiteral("settings.drop.dragAndDropActivityMode.both")
        : QStringLiteral("settings.drop.dragAndDropActivityMode.") + rawValue(mode);
}

inline QString titleKey(FileTrayScrollDirection direction)
{
    return QStringLiteral("settings.drop.fileTrayScrollDirection.") + rawValue(direction);
}

// Only the source quality has an audio key; the others share the video titles.
inline QString titleKey(FileConverterAudioQuality quality)
{
    return quality == FileConverterAudioQuality::source
        ? QStringLiteral("settings.fileConverter.audioQuality.source")
        : QStringLiteral("settings.fileConverter.videoQuality.") + rawValue(quality);
}

inline QString titleKey(FileConverterVideoQuality quality)
{
    return QStringLiteral("settings.fileConverter.videoQuality.") + rawValue(quality);
}

inline QString titleKey(FileConverterExistingFileBehavior behavior)
{
    return QStringLiteral("settings.fileConverter.existingFileBehavior.") + rawValue(behavior);
}

inline QString titleKey(FileConverterOutputLocation location)
{
    return QStringLiteral("settings.fileConverter.outputLocation.") + rawValue(location);
}

} // namespace larkspire
