#pragma once

// The desktop's named system colours that Focus mode configurations name
// ("systemBlueColor", "blue", "blueColor"), in their sRGB values.

#include <QColor>
#include <QString>

namespace larkspire {

class SystemColorNames {
public:
    static QColor indigo();
    // The colour a tint name names; indigo for anything unknown or empty.
    static QColor color(const QString& tintName);
};

} // namespace larkspire
