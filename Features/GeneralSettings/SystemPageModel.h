#pragma once

// What the System page reads beyond the stored switches: whether the login
// item could not be put in place although launch at login is on (on Linux,
// the autostart entry could not be written), which shows the warning row.

#include "Foundation/Subscription.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ApplicationSettingsStore;

class SystemPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the general settings feature")
    Q_PROPERTY(bool isLaunchAtLoginApprovalNeeded READ isLaunchAtLoginApprovalNeeded NOTIFY changed)
public:
    explicit SystemPageModel(ApplicationSettingsStore& settings, QObject* parent = nullptr);

    bool isLaunchAtLoginApprovalNeeded() const;

Q_SIGNALS:
    void changed();

private:
    ApplicationSettingsStore& settings_;
    Subscription subscription_;
};

} // namespace larkspire
