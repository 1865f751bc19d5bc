#pragma once

// The player views' playback times, for QML: the singleton "PlayerTimes" of
// "Larkspire.Features.NowPlaying".
//
//   text: PlayerTimes.padded(viewModel.elapsed)   // "01:05"

#include <QObject>
#include <QtQmlIntegration>

namespace larkspire {

class PlayerTimes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Two digits of minutes below an hour (the notch's bar).
    Q_INVOKABLE QString padded(double seconds) const;
    // As few digits of minutes as needed (the floating player).
    Q_INVOKABLE QString unpadded(double seconds) const;
};

} // namespace larkspire
