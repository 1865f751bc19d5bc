#pragma once

// The sound server's default output, mirrored in the program: its volume
// (the loudest channel; 1.0 is 100 %, and the server may go above), mute state
// and name. Writes go out at once and show in the mirror before the server
// answers; every change the server reports, the program's own included, is
// announced by levelChanged(). Main thread only.

#include <QObject>
#include <QString>

namespace larkspire {

class AudioOutputControl : public QObject {
    Q_OBJECT
public:
    struct State {
        bool hasOutput = false;
        double volume = 0;
        bool isMuted = false;
        // The output's description, as the desktop's sound settings show it.
        QString name;
    };

    using QObject::QObject;

    virtual State state() const = 0;
    // Sets the loudest channel to `volume` and the others in proportion, so the balance stays.
    virtual void setVolume(double volume) = 0;
    virtual void setMuted(bool muted) = 0;

Q_SIGNALS:
    // The default output's volume or mute state changed.
    void levelChanged();
    // Another output became the default one, or the server came or went.
    void defaultOutputChanged();
};

} // namespace larkspire
