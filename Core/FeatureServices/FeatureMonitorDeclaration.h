#pragma once

// A feature's monitor as the monitoring reconciler drives it: it runs while
// `runs` answers true, which reads the feature's switches and permissions
// afresh each time. Every change of one of its switches decides again on a
// later turn of the main loop, and so do the full passes (at launch, when the
// program becomes active, when the home pages change). At termination it is
// stopped with the other feature monitors. Without `runs` it runs while every
// switch is on.

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Core/Settings/StoredDefault.h"

#include <QString>

#include <functional>
#include <vector>

namespace larkspire {

struct FeatureMonitorDeclaration {
    QString name;
    MonitoredFeature* monitor = nullptr;
    std::vector<StoredDefault<bool>*> switches;
    std::function<bool()> runs;

    bool shouldRun() const
    {
        if (runs) {
            return runs();
        }
        for (const StoredDefault<bool>* setting : switches) {
            if (!setting->value()) {
                return false;
            }
        }
        return true;
    }
};

// The monitors the features declare, in the order they were declared.
class FeatureMonitors {
public:
    void add(FeatureMonitorDeclaration declaration) { declarations_.push_back(std::move(declaration)); }
    const std::vector<FeatureMonitorDeclaration>& declarations() const { return declarations_; }

private:
    std::vector<FeatureMonitorDeclaration> declarations_;
};

} // namespace larkspire
