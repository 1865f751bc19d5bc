#pragma once

// The end of the local timer, "clock.timerFinished": its title ("Timer
// finished", "Focus finished", "Break finished"), a restart button named by
// `restartTitle` (when there is a restart) and a close button, W + 130 by
// H + 60 (W + 185 by H + 50 in the pill), radii 20 and 38, orange outline. It
// stays until the user acts, is not expandable and not restored after a
// dismissal. The view stops the alert on its buttons and when it goes.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace larkspire {

class TimerSoundPlayer;
class UserDefaults;

// What the finished view shows and calls.
class TimerFinishedActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its notch item")
    Q_PROPERTY(QString title MEMBER title_ CONSTANT)
    Q_PROPERTY(QString restartTitle MEMBER restartTitle_ CONSTANT)
    Q_PROPERTY(bool canRestart READ canRestart CONSTANT)
public:
    TimerFinishedActions(QString title, QString restartTitle, std::function<void()> onDismiss,
        std::function<void()> onRestart, TimerSoundPlayer& sound);

    bool canRestart() const { return static_cast<bool>(onRestart_); }
    // Each stops the alert first.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void silence();

    const QString& title() const { return title_; }
    const QString& restartTitle() const { return restartTitle_; }
    TimerSoundPlayer& soundPlayer() const { return sound_; }

private:
    QString title_;
    QString restartTitle_;
    std::function<void()> onDismiss_;
    std::function<void()> onRestart_;
    TimerSoundPlayer& sound_;
};

class TimerFinishedNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static QString contentID() { return QStringLiteral("clock.timerFinished"); }

    TimerFinishedNotchContent(std::shared_ptr<TimerFinishedActions> actions, UserDefaults& defaults);

    QString id() const override { return contentID(); }
    int priority() const override;
    QColor strokeColor() const override;
    bool expandsOnTap() const override { return true; }
    bool isRestorable() const override { return false; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchCornerRadii cornerRadius(double baseRadius) const override;
    NotchViewDescription makeView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double baseHeight) const override;

    TimerFinishedActions& actions() const { return *actions_; }

private:
    std::shared_ptr<TimerFinishedActions> actions_;
    UserDefaults& defaults_;
};

} // namespace larkspire
