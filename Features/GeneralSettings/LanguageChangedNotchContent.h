#pragma once

// "settings.language": the notice that the in-app language changed, with the
// new language's mark and short name, shown for 3 seconds.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Settings/LarkspireLanguage.h"

namespace larkspire {

class LanguageChangedNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    explicit LanguageChangedNotchContent(LarkspireLanguage language) : language_(language) { }

    static QString contentID() { return QStringLiteral("settings.language"); }

    LarkspireLanguage language() const { return language_; }

    QString id() const override { return contentID(); }
    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 130, baseHeight}; }
    NotchViewDescription makeView() const override;

private:
    LarkspireLanguage language_;
};

} // namespace larkspire
