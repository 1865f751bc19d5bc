/*
 * Maps a tint name to a fixed colour by stripping its affixes and searching a small table.
 */
#include "SystemColorNames.h"

#include <array>

namespace larkspire {

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// Shared by the table and the fallback, so the two cannot drift apart. The leading FF is the alpha
// byte: opaque.
constexpr QRgb indigoRgb = 0xFF5856D6;

constexpr std::array namedColors {
    NamedColor {"red", 0xFFFF3B30},
    NamedColor {"orange", 0xFFFF9500},
    NamedColor {"yellow", 0xFFFFCC00},
    NamedColor {"green", 0xFF34C759},
    NamedColor {"mint", 0xFF00C7BE},
    NamedColor {"teal", 0xFF30B0C7},
    NamedColor {"cyan", 0xFF32ADE6},
    NamedColor {"blue", 0xFF007AFF},
    NamedColor {"indigo", indigoRgb},
    NamedColor {"purple", 0xFFAF52DE},
    NamedColor {"pink", 0xFFFF2D55},
    NamedColor {"gray", 0xFF8E8E93},
    NamedColor {"grey", 0xFF8E8E93},
};

} // namespace

QColor SystemColorNames::indigo()
{
    return QColor::fromRgba(indigoRgb);
}

QColor SystemColorNames::color(const QString& tintName)
{
    // Lowercased first because the removals are case-sensitive: "systemBlueColor" becomes
    // "systembluecolor", then "bluecolor", then "blue".
    QString name = tintName.toLower();
    name.remove(QStringLiteral("system"));
    name.remove(QStringLiteral("color"));
    for (const NamedColor& entry : namedColors) {
        if (name == QLatin1String(entry.name)) {
            return QColor::fromRgba(entry.rgb);
        }
    }
    // Names that strip to nothing, such as "systemColor", end up here too.
    return indigo();
}

} // namespace larkspire
