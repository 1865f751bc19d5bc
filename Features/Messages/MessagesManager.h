#pragma once

// The Messages notification source as the rest of the program uses it:
// starts and stops the watcher on the shell's orders, hands every new message
// to `onMessageReceived` on the main thread, and opens a message's
// conversation ("im:" and the sender's handle) when its row is clicked; a
// group chat, or a handle that makes no link, opens the Messages application.
// Main thread only.

#include "MessagesDatabaseWatcher.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Subscription.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/DesktopWorkspace.h"

#include <functional>
#include <optional>

namespace larkspire {

class MessagesManager final : public QObject, public MonitoredFeature {
    Q_OBJECT
public:
    // The Messages application, by its desktop-file id.
    static inline const QString messagesApplicationID = QStringLiteral("com.apple.MobileSMS");

    MessagesManager(std::shared_ptr<const MessagesDatabaseReader> reader, Scheduler& scheduler,
        DesktopWorkspace& workspace, ApplicationActivator& applications, QObject* parent = nullptr);
    ~MessagesManager() override;

    std::function<void(const MessagesMessage&)> onMessageReceived;

    void startMonitoring() override;
    void stopMonitoring() override;
    void open(const MessagesMessage& message);

    // "im:" and the percent-encoded handle; none for an empty one.
    static std::optional<QUrl> conversationURL(const QString& handle);

    MessagesDatabaseWatcher& watcher() { return watcher_; }

private:
    void openMessagesApplication();

    MessagesDatabaseWatcher watcher_;
    DesktopWorkspace& workspace_;
    ApplicationActivator& applications_;
    std::optional<Subscription> observer_;
};

} // namespace larkspire
