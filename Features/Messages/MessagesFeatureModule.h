#pragma once

// The Messages notification source as the program assembles it: one manager
// over a reader of ~/Library/Messages/chat.db, built whatever the settings and
// handed to the shell's monitoring rules (which start it while Messages
// notices are on and Full Disk Access is granted). Contacts cannot be read
// here, so every sender is shown by its handle.

#include "MessagesManager.h"

#include "Core/FeatureServices/FeatureModule.h"

#include <functional>
#include <memory>

namespace larkspire {

struct MessagesPlatform {
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ApplicationActivator> applications;
};

using MessagesPlatformFactory = std::function<MessagesPlatform()>;

class MessagesFeatureModule final : public FeatureModule {
public:
    explicit MessagesFeatureModule(MessagesPlatformFactory makePlatform);
    ~MessagesFeatureModule() override;

    QString name() const override { return QStringLiteral("Messages"); }
    void declareConstruction(FeatureConstruction& construction) override;

    // Absent before the construction ran.
    MessagesManager* manager() const { return manager_.get(); }

private:
    MessagesPlatformFactory makePlatform_;
    MessagesPlatform platform_;
    std::unique_ptr<MessagesManager> manager_;
};

} // namespace larkspire
