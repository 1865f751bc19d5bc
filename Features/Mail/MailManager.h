#pragma once

// The Mail notification source as the rest of the program uses it: starts and
// stops the watcher on the shell's orders, hands every new inbox message to
// `onMessageReceived` on the main thread, and opens a message in Mail when
// its row is clicked. A "message:" link is made only from a Message-ID of the
// form <local@domain> without spaces or control characters (the sender
// writes that header); any other message opens the Mail application.
// Main thread only.

#include "MailDatabaseWatcher.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Subscription.h"
#include "Platform/ApplicationActivator.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/FullDiskAccessAuthorization.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace larkspire {

class MailManager final : public QObject, public MonitoredFeature {
    Q_OBJECT
public:
    // The Mail application, by its desktop-file id.
    static inline const QString mailApplicationID = QStringLiteral("com.apple.mail");

    MailManager(std::shared_ptr<const MailDatabaseReader> reader, Scheduler& scheduler, DesktopWorkspace& workspace,
        ApplicationActivator& applications, const FullDiskAccessAuthorization& fullDiskAccess,
        QObject* parent = nullptr);
    ~MailManager() override;

    std::function<void(const MailMessage&)> onMessageReceived;

    void startMonitoring() override;
    void stopMonitoring() override;
    bool isMonitoring() const { return observer_.has_value(); }
    // True when a message link or Mail itself was handed to the desktop to open.
    bool open(const MailMessage& message);

    // The "message:" link of a Message-ID header; none for any other text.
    static std::optional<QUrl> messageURL(const QString& messageIDHeader);

    MailDatabaseWatcher& watcher() { return watcher_; }

private:
    bool openMailApplication();

    std::shared_ptr<const MailDatabaseReader> reader_;
    MailDatabaseWatcher watcher_;
    DesktopWorkspace& workspace_;
    ApplicationActivator& applications_;
    const FullDiskAccessAuthorization& fullDiskAccess_;
    std::optional<Subscription> observer_;
};

} // namespace larkspire
