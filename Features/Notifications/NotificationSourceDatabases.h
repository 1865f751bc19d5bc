#pragma once

// Whether the Mail and Messages databases are on this computer, as their
// settings pages tell the user: read afresh by refresh(), which the pages'
// declaration calls each time a page is shown. Main thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotificationSourceDatabases : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the notifications feature keeps the one instance")
    Q_PROPERTY(bool isMailFound READ isMailFound NOTIFY changed)
    Q_PROPERTY(bool isMessagesFound READ isMessagesFound NOTIFY changed)
public:
    using QObject::QObject;

    bool isMailFound() const { return isMailFound_; }
    bool isMessagesFound() const { return isMessagesFound_; }
    void refresh();

Q_SIGNALS:
    void changed();

private:
    bool isMailFound_ = false;
    bool isMessagesFound_ = false;
};

} // namespace larkspire
