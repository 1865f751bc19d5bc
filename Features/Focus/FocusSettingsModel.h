#pragma once

// What the Focus settings page binds to: the Focus settings of the
// connectivity store, the two stroke settings its previews read, and which of
// the desktop's sources Focus follows. Main thread only.

#include "Foundation/Subscription.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace larkspire {

class DoNotDisturbSource;
class FocusSystemRecords;
class SettingsViewModel;

class FocusSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Focus feature")
    Q_PROPERTY(bool liveActivityEnabled READ liveActivityEnabled WRITE setLiveActivityEnabled NOTIFY changed)
    Q_PROPERTY(bool offNoticeEnabled READ offNoticeEnabled WRITE setOffNoticeEnabled NOTIFY changed)
    Q_PROPERTY(bool autoHideEnabled READ autoHideEnabled WRITE setAutoHideEnabled NOTIFY changed)
    Q_PROPERTY(double onDuration READ onDuration WRITE setOnDuration NOTIFY changed)
    Q_PROPERTY(double offDuration READ offDuration WRITE setOffDuration NOTIFY changed)
    Q_PROPERTY(QString appearanceStyle READ appearanceStyle WRITE setAppearanceStyle NOTIFY changed)
    Q_PROPERTY(bool showsNotchStroke READ showsNotchStroke NOTIFY changed)
    Q_PROPERTY(bool usesDefaultActivityStroke READ usesDefaultActivityStroke NOTIFY changed)
    Q_PROPERTY(QString followedSource READ followedSource NOTIFY followedSourceChanged)
    Q_PROPERTY(bool hasSystemFocusRecords READ hasSystemFocusRecords CONSTANT)
public:
    FocusSettingsModel(DoNotDisturbSource& desktop, FocusSystemRecords& records, SettingsViewModel& settings,
        QObject* parent = nullptr);

    bool liveActivityEnabled() const;
    void setLiveActivityEnabled(bool enabled);
    bool offNoticeEnabled() const;
    void setOffNoticeEnabled(bool enabled);
    bool autoHideEnabled() const;
    void setAutoHideEnabled(bool enabled);
    // Whole seconds, shown and written through a slider.
    double onDuration() const;
    void setOnDuration(double seconds);
    double offDuration() const;
    void setOffDuration(double seconds);
    QString appearanceStyle() const;
    void setAppearanceStyle(const QString& style);
    bool showsNotchStroke() const;
    bool usesDefaultActivityStroke() const;
    // The desktop setting Focus follows ("dunst"); empty while none.
    QString followedSource() const;
    // Whether the platform keeps Focus files and a Focus log of its own.
    bool hasSystemFocusRecords() const { return hasSystemFocusRecords_; }

Q_SIGNALS:
    void changed();
    void followedSourceChanged();

private:
    DoNotDisturbSource& desktop_;
    SettingsViewModel& settings_;
    bool hasSystemFocusRecords_ = false;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
