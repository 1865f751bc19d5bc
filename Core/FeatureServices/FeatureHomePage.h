#pragma once

// A home page a feature fills: the page by its raw value ("mediaPlayer") and
// the view the home pages' pager shows for it, asked for each time the pager
// builds the page (after the construction steps and the notch wiring ran).

#include "Core/Notch/NotchViewDescription.h"

#include <QString>

#include <functional>

namespace larkspire {

struct FeatureHomePage {
    QString page;
    std::function<NotchViewDescription()> view;
};

} // namespace larkspire
