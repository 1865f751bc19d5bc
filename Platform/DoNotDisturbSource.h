#pragma once

// The desktop's own Do Not Disturb switch: whether notifications are held back
// now, which of the desktop's settings says so, and where the user changes it.

#include <QObject>
#include <QString>

namespace larkspire {

class DoNotDisturbSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the switch and follows it until stop(); changed() reports every change.
    virtual void start() = 0;
    virtual void stop() = 0;
    // False while no source is followed.
    virtual bool isDoNotDisturbOn() const = 0;
    // What is followed, for the settings page ("dunst"); empty while nothing is.
    virtual QString followedSource() const = 0;
    // Whether the desktop has a page of notification settings to open, and opening it.
    virtual bool canOpenNotificationSettings() const = 0;
    virtual void openNotificationSettings() = 0;

Q_SIGNALS:
    void changed();
    void followedSourceChanged();
};

} // namespace larkspire
