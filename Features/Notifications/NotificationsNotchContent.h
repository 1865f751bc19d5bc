#pragma once

// The queue of Mail, Messages and banner notices as one temporary
// notification, "messages.notification": the last two items as rows under
// the notch, which grows by the height the rows need (in the notch form and
// in the pill form). Row actions go to the callbacks. Texts are measured in
// the application's font at 12 px, medium weight.

#include "AppNotificationItem.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QList>

#include <functional>
#include <memory>

namespace larkspire {

class NotificationsListModel;

struct NotificationsNotchCallbacks {
    std::function<void(bool)> onAudioPlaybackStateChanged;
    std::function<void(const MessagesMessage&)> onOpenMessage;
    std::function<void(const MailMessage&)> onOpenMail;
    std::function<void(const SystemNotificationModel&)> onOpenSystemNotification;
    // The player of a message's audio attachment, kept while the notice shows; null: none.
    std::function<QObject*(const MessagesMessage&)> audioPlayer;
};

class NotificationsNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("messages.notification"); }

    NotificationsNotchContent(QList<AppNotificationItem> items, NotificationsNotchCallbacks callbacks);
    ~NotificationsNotchContent() override;

    const QList<AppNotificationItem>& items() const { return items_; }
    // The last two items, oldest first.
    QList<AppNotificationItem> displayedItems() const;
    bool isWidePill() const;
    // How much the notch grows for the rows, in either form.
    double extraHeight(bool isPill, double baseWidth) const;
    // What one row needs on its own.
    static double singleItemExtraHeight(const AppNotificationItem& item, bool isPill, double textWidth);
    // Room for a row's text at the given base width.
    double availableTextWidth(bool isPill, double baseWidth) const;
    // One line, no line break, not wider than the width.
    static bool fitsOnOneLine(const QString& text, double width);

    QString id() const override { return contentID(); }
    int priority() const override { return 0; }
    bool usesContentResizeEffect() const override { return false; }
    // Its rows show what others may not read over a locked screen.
    bool staysCollapsedWhileLocked() const override { return true; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return size(baseWidth, baseHeight);
    }
    double dynamicIslandCornerRadius(double baseHeight) const override;

private:
    QList<AppNotificationItem> items_;
    // The view's model lives as long as the content that shows it.
    std::shared_ptr<NotificationsListModel> model_;
};

} // namespace larkspire
