#pragma once

// What the timer settings page does beyond its switches: whether the Clock
// timer can be followed here at all, the alert sounds in their order with
// their names, and choosing or previewing one, which plays it once (stopping
// any timer sound that plays).

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

namespace larkspire {

class MediaAndFilesSettingsStore;
class TimerSoundPlaying;

class TimerSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the timer settings page is handed its model")
    // Raw values, `radar` first.
    Q_PROPERTY(QStringList sounds READ sounds CONSTANT)
    // Without a Clock timer to follow, its switch shows off and takes no change.
    Q_PROPERTY(bool isClockTimerAvailable READ isClockTimerAvailable CONSTANT)
public:
    TimerSettingsModel(MediaAndFilesSettingsStore& settings, TimerSoundPlaying& player, bool isClockTimerAvailable,
        QObject* parent = nullptr);

    bool isClockTimerAvailable() const { return isClockTimerAvailable_; }
    QStringList sounds() const;
    // The sound's name, the localisation key of its title.
    Q_INVOKABLE static QString soundTitle(const QString& sound);
    // Stores the sound and plays it once.
    Q_INVOKABLE void choose(const QString& sound);
    // Plays the stored sound once.
    Q_INVOKABLE void preview();

private:
    MediaAndFilesSettingsStore& settings_;
    TimerSoundPlaying& player_;
    bool isClockTimerAvailable_;
};

} // namespace larkspire
