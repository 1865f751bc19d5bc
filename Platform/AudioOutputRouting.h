#pragma once

// The sound outputs of the system and the switch between them. Every call
// reads the system afresh. Route ids are never 0.

#include <QList>
#include <QObject>
#include <QString>

namespace larkspire {

struct AudioOutputRoute {
    Q_GADGET
    Q_PROPERTY(quint32 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(quint32 transportType MEMBER transportType)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)

public:
    quint32 id = 0;
    QString name;
    // A four-character transport code read as a big-endian number ('usb ', 'blue', 'bltn', 'hdmi', ...); 0 unknown.
    quint32 transportType = 0;
    bool isCurrent = false;

    bool operator==(const AudioOutputRoute&) const = default;
};

class AudioOutputRouting {
public:
    virtual ~AudioOutputRouting() = default;
    // The outputs in the order they are shown: the current one first, the others by name.
    virtual QList<AudioOutputRoute> availableRoutes() = 0;
    // Makes the output the default; false when it did not change (0 is never an output).
    virtual bool setCurrentRoute(quint32 id) = 0;

protected:
    AudioOutputRouting() = default;
    AudioOutputRouting(const AudioOutputRouting&) = default;
    AudioOutputRouting& operator=(const AudioOutputRouting&) = default;
};

// The four-character code as the number it stands for.
constexpr quint32 transportCode(const char (&code)[5])
{
    return (quint32(quint8(code[0])) << 24) | (quint32(quint8(code[1])) << 16) | (quint32(quint8(code[2])) << 8)
        | quint32(quint8(code[3]));
}

} // namespace larkspire
