#pragma once

// The greeting feature's state: while its monitor runs, each greeting is
// published to the notch; the name greeted last is shown by the view.

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/PassthroughSubject.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace larkspire {

class GreetingViewModel : public QObject, public MonitoredFeature {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the greeting feature")
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
public:
    using QObject::QObject;

    QString name() const { return name_; }
    bool isMonitoring() const { return isMonitoring_; }

    void startMonitoring() override { isMonitoring_ = true; }
    void stopMonitoring() override { isMonitoring_ = false; }

    // Greets `name` when monitoring runs; otherwise nothing happens.
    void greet(const QString& name);

    PassthroughSubject<QString> greeted;

Q_SIGNALS:
    void nameChanged();

private:
    QString name_;
    bool isMonitoring_ = false;
};

} // namespace larkspire
