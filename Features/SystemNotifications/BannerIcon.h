#pragma once

// The icon a banner names for itself, as its row may show it: a theme icon
// name, or the path of a regular file (named by path or file URL, links
// followed) of a bounded size. Anything else gives none and the row draws its
// bell: another kind of URL, a relative path, a folder, and a FIFO or a device,
// which would hold up the image reader.

#include <QString>

#include <optional>

namespace larkspire {

struct BannerIcon {
    static constexpr qint64 maximumFileBytes = 8 * 1024 * 1024;
    static constexpr int maximumNameCharacters = 255;

    static std::optional<QString> usable(const QString& sent);
};

} // namespace larkspire
