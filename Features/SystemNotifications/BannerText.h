#pragma once

// A banner's text as the notch may show it: plain, without the markup a
// sender may put in (a view showing rich text would load an <img>), with the
// entities of that markup read, without blank lines, and cut to a fixed length.

#include <QString>

namespace larkspire {

struct BannerText {
    static constexpr int maximumTitleCharacters = 256;
    static constexpr int maximumBodyCharacters = 4096;

    static QString plain(const QString& text, int maximumCharacters);
};

} // namespace larkspire
