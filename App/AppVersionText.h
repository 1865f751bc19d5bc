#pragma once

// The short version text of the menu: "v" and the version, or the product name
// when there is no version.

#include <QString>

namespace larkspire {

class AppVersionText {
public:
    AppVersionText() = delete;

    static QString appVersionText();
    static QString appVersionText(const QString& shortVersion);
};

} // namespace larkspire
