#pragma once

// The symbol an output device shows in the output picker, from its transport
// and its name: speakers, headphones, the kinds of earbuds, a screen.
//
//   SymbolImage { symbolName: AudioOutputRouteSymbol.of(route) }

#include "Platform/AudioOutputRouting.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class AudioOutputRouteSymbol final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static QString systemImageName(const AudioOutputRoute& route);
    // The symbol of an AudioOutputRoute value; "airplayaudio" for anything else.
    Q_INVOKABLE QString of(const QVariant& route) const;
};

} // namespace larkspire
