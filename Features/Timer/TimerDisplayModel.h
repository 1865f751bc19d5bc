#pragma once

// What the timer views draw from, for the Clock app's timer and for the local
// timer alike: whether it is paused, its length, and at the current moment its
// remaining seconds, the ring's fill and the compact time text; and the
// pause/resume and stop buttons, which answer through controlFinished.
// `displayChanged` fires whenever one of these may have changed. Main thread
// only.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class TimerDisplayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a timer is shown through its view model")
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY displayChanged)
    Q_PROPERTY(double totalSeconds READ totalSeconds NOTIFY displayChanged)
    Q_PROPERTY(bool hasTimer READ hasTimer NOTIFY displayChanged)
public:
    virtual bool isPaused() const = 0;
    virtual double totalSeconds() const = 0;
    // The Clock timer has a snapshot; the local timer always counts as present.
    virtual bool hasTimer() const { return true; }

    Q_INVOKABLE virtual double remainingSecondsNow() const = 0;
    // The compact ring's fill now: full when no time is left, at least 0.03
    // while running so a running timer always shows a sliver.
    Q_INVOKABLE double ringProgressNow() const;
    Q_INVOKABLE virtual QString timeTextNow() const = 0;
    // Each ends in controlFinished(succeeded).
    Q_INVOKABLE virtual void togglePauseResume() = 0;
    Q_INVOKABLE virtual void stopTimer() = 0;
    // Opens the application the timer belongs to; the local timer has none.
    Q_INVOKABLE virtual void openClock() const { }

Q_SIGNALS:
    void displayChanged();
    void controlFinished(bool succeeded);

protected:
    explicit TimerDisplayModel(QObject* parent = nullptr) : QObject(parent) { }
    // The elapsed fraction before the ring's own rules.
    virtual double elapsedFractionNow() const = 0;
};

} // namespace larkspire
