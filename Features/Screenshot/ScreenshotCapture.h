#pragma once

// One capture as it is found: its picture, the file it was found as (none for
// an image from the clipboard) and the name it goes by.

#include <QImage>
#include <QString>

#include <optional>

namespace larkspire {

struct ScreenshotCapture {
    QImage image;
    std::optional<QString> filePath;
    QString fileName;
};

} // namespace larkspire
