#pragma once

// The construction steps of the composition root, each named after the member
// it builds, run in the composition order: the container's own steps and the
// features' (their stores, view models and services, and their reset groups).
// A feature whose member the order does not name is built after all that it
// names, when the settings exist.

#include "Core/FeatureServices/FeatureEnvironment.h"
#include "Core/FeatureServices/NamedSteps.h"

namespace larkspire {

class FeatureConstruction : public NamedSteps<FeatureEnvironment&> {
public:
    // The composition root's members in the order it builds them.
    static const QStringList& compositionOrder();
    // The container's own step that builds the settings view model.
    static QString settingsStep() { return QStringLiteral("settingsViewModel"); }

    void run(FeatureEnvironment& environment) const { NamedSteps::run(compositionOrder(), environment); }
};

} // namespace larkspire
