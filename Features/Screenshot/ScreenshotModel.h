#pragma once

// One captured screenshot on its way through the notch. `filePath` is the file
// it was found as (none for a clipboard image); `tempFilePath` holds its pixels
// on disk where a save may move them (a staged PNG, a system screenshot);
// `targetPath` is where it is to be saved, the saved file once it is.
// `ownsSourceFile`: the file at `tempFilePath` is the program's to move or
// remove. Two models are the same screenshot when their ids are equal.

#include <QImage>
#include <QString>
#include <QUuid>

#include <optional>

namespace larkspire {

struct ScreenshotModel {
    QUuid id;
    QImage image;
    std::optional<QString> filePath;
    std::optional<QString> tempFilePath;
    std::optional<QString> targetPath;
    bool isClipboardCapture = false;
    bool ownsSourceFile = false;
    bool isSystemCapture = false;
    QImage previewImage;

    bool operator==(const ScreenshotModel& other) const { return id == other.id; }
};

} // namespace larkspire
