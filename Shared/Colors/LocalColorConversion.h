#pragma once

// Colours written as text: "#" with 3, 4, 6 or 8 hexadecimal digits, or
// rgb(r, g, b) and rgba(r, g, b, a); each converts to the other notation.

#include <QColor>
#include <QString>

#include <optional>

namespace larkspire {

// sRGB components and alpha, each a fraction from 0 to 1.
struct SrgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const SrgbColor&) const = default;
    QColor toQColor() const { return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)); }
};

class LocalColorConversion {
public:
    LocalColorConversion() = delete;

    static std::optional<SrgbColor> color(const QString& text);
    // "#…" becomes "rgba(r, g, b, a.aa)"; rgb()/rgba() becomes eight-digit "#RRGGBBAA".
    static std::optional<QString> convertedColor(const QString& text);
};

} // namespace larkspire
