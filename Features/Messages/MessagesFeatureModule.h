#pragma once

// The Messages notification source as the program assembles it: one manager
// over a reader of ~/Library/Messages/chat.db, built whatever the settings and
// handed to the shell's monitoring rules (which start it while Messages
// notices are on and Full Disk Access is granted). Contacts cannot be read
// here, so every sender is shown by its handle.

#include "MessagesManager.h"

#include "Core/FeatureServices/FeatureModule.h"
#include "Platform/AudioMessagePlayback.h"

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

struct MessagesPlatform {
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<ApplicationActivator> applications;
    // Where an audio message's MessagesAudioPlayer plays from.
    std::unique_ptr<AudioMessagePlayback> audio;
};

using MessagesPlatformFactory = std::function<MessagesPlatform()>;

class MessagesFeatureModule final : public FeatureModule {
public:
    // `databasePath`: the database to read instead of ~/Library/Messages/chat.db.
    explicit MessagesFeatureModule(
        MessagesPlatformFactory makePlatform, std::optional<QString> databasePath = std::nullopt);
    ~MessagesFeatureModule() override;

    QString name() const override { return QStringLiteral("Messages"); }
    void declareConstruction(FeatureConstruction& construction) override;

    // Absent before the construction ran.
    MessagesManager* manager() const { return manager_.get(); }
    // For the players of audio messages; absent before the construction ran.
    AudioMessagePlayback* audioPlayback() const { return platform_.audio.get(); }

private:
    MessagesPlatformFactory makePlatform_;
    std::optional<QString> databasePath_;
    MessagesPlatform platform_;
    std::unique_ptr<MessagesManager> manager_;
};

} // namespace larkspire
