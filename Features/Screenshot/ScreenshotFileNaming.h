#pragma once

// Names that take no existing file's place: "Shot.png" when it is free, else
// "Shot (1).png", "Shot (2).png" and on in the same folder ("Notes (1)"
// without an extension, "clip.tar (1).gz" for a double one). A folder counts
// as taken. Creates nothing.

#include <QString>

namespace larkspire {

class ScreenshotFileNaming {
public:
    static QString uniquePath(const QString& desiredPath);
};

} // namespace larkspire
