#pragma once

// What the notice list draws: one row per displayed item (its kind, its id,
// the component of its source's row view, the height it is pinned to in a
// stack of two, 0 when alone, and its fields), and the commands of the rows.
// Made by the notch content; main thread only.

#include "NotificationsNotchContent.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotificationsListModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notifications notch content")
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
public:
    NotificationsListModel(QList<AppNotificationItem> items, NotificationsNotchCallbacks callbacks);

    QVariantList rows() const;
    // The row of that id was pressed: its source opens it.
    Q_INVOKABLE void open(const QString& id);
    // An audio message of a row started or stopped playing.
    Q_INVOKABLE void reportAudioPlayback(bool isPlaying);
    // The audio player of that row's message; null without one.
    Q_INVOKABLE QObject* audioPlayer(const QString& id) const;

private:
    const AppNotificationItem* item(const QString& id) const;

    QList<AppNotificationItem> items_;
    NotificationsNotchCallbacks callbacks_;
};

} // namespace larkspire
