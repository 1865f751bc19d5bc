#pragma once

// The Mail notification source as the program assembles it: one manager over
// a reader that discovers Mail's index on every read, built whatever the
// settings and handed to the shell's monitoring rules (which start it while
// Mail notices or the Smart inbox want it and Full Disk Access is granted).
// Contacts cannot be read here, so every sender is shown as Mail wrote it.

#include "MailManager.h"

#include "Core/FeatureServices/FeatureModule.h"

#include <functional>
#include <memory>

namespace larkspire {

struct MailPlatform {
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ApplicationActivator> applications;
};

using MailPlatformFactory = std::function<MailPlatform()>;

class MailFeatureModule final : public FeatureModule {
public:
    explicit MailFeatureModule(MailPlatformFactory makePlatform);
    ~MailFeatureModule() override;

    QString name() const override { return QStringLiteral("Mail"); }
    void declareConstruction(FeatureConstruction& construction) override;

    // Absent before the construction ran.
    MailManager* manager() const { return manager_.get(); }

private:
    MailPlatformFactory makePlatform_;
    MailPlatform platform_;
    std::unique_ptr<MailManager> manager_;
};

} // namespace larkspire
