/*
 * Describes the notch view for a language change, passing the language as its raw value and no
 * object.
 */
#include "Features/GeneralSettings/LanguageChangedNotchContent.h"

namespace larkspire {

NotchViewDescription LanguageChangedNotchContent::makeView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/GeneralSettings/Views/LanguageChangedNotchView.qml")), nullptr,
        {{QStringLiteral("language"), rawValue(language_)}}};
}

} // namespace larkspire
