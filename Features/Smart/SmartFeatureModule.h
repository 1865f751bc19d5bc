#pragma once

// The Smart decisions feature: the candidate bridge that shows the features'
// suggestions as "smart.candidate" and carries the user's choice back to the
// feature whose module the candidate names.

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class CandidateEventBridge;

class SmartFeatureModule final : public FeatureModule {
public:
    SmartFeatureModule();
    ~SmartFeatureModule() override;

    QString name() const override { return QStringLiteral("Smart"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.Smart"); }
    void declareConstruction(FeatureConstruction& construction) override;
    void declareNotchWiring(NotchFeatureWiring& wiring) override;

    CandidateEventBridge* candidateBridge() const { return bridge_.get(); }

private:
    std::unique_ptr<CandidateEventBridge> bridge_;
};

} // namespace larkspire
