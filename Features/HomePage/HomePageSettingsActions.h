#pragma once

// What the home page settings pages ask of the program besides the store:
// opening customise mode in the notch ("LarkspireCustomizeHome"; the event
// coordinator starts it unless the walk-through runs).

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class NotificationCenter;

class HomePageSettingsActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the home pages' feature hands its pages the actions")
public:
    explicit HomePageSettingsActions(NotificationCenter& notifications, QObject* parent = nullptr);

    Q_INVOKABLE void customizeInNotch();

private:
    NotificationCenter& notifications_;
};

} // namespace larkspire
