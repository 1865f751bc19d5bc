#pragma once

// The symbol and tint a Focus kind shows. A custom mode looks as the user's
// own configuration of the mode that is on now says, else "app.badge" in indigo.
// Main thread only.

#include "FocusModeType.h"

#include <QColor>
#include <QString>

namespace larkspire {

class DoNotDisturbManager;
class FocusMetadataReader;

class FocusModeLook {
public:
    FocusModeLook(const DoNotDisturbManager& manager, FocusMetadataReader& modeConfigurations);

    QString icon(FocusModeType mode) const;
    QColor tint(FocusModeType mode) const;

private:
    const DoNotDisturbManager& manager_;
    FocusMetadataReader& modeConfigurations_;
};

} // namespace larkspire
