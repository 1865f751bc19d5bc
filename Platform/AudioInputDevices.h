#pragma once

// The sound server's microphones and who records from them, mirrored in the
// program while it is started: every input device that is not the monitor of
// an output, with its running state, mute flag and level, and every stream
// that records now (not corked) with the process behind it. changed() fires
// once a fresh reading is complete; a server that does not answer in time, or
// goes away, reads as no devices and no streams. Main thread only.

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace larkspire {

struct AudioInputDevice {
    // Never 0: 0 means no device.
    quint32 id = 0;
    // The server's name of the device; stays the same across server restarts.
    QString name;
    bool isRunning = false;
    bool isMuted = false;
    bool canSetMute = false;
    bool canSetLevel = false;
    // 0…1.
    double level = 0;

    bool operator==(const AudioInputDevice&) const = default;
};

struct AudioInputRecorder {
    qint64 processId = 0;
    // The file name of the process's executable, else what the stream says it is.
    QString executable;
    // The name the stream gives its application; may be empty.
    QString applicationName;
    // The device it records from (it may be no device of devices()).
    quint32 device = 0;

    bool operator==(const AudioInputRecorder&) const = default;
};

class AudioInputDevices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    // Forgets everything read; no changed() follows.
    virtual void stop() = 0;
    // Reads everything again; changed() when the reading is complete.
    virtual void refresh() = 0;
    virtual QList<AudioInputDevice> devices() const = 0;
    virtual QList<AudioInputRecorder> recorders() const = 0;
    // Sends the write; false when there is no such device or it cannot take it.
    // The mirror shows the new value at once.
    virtual bool setMuted(quint32 device, bool muted) = 0;
    virtual bool setLevel(quint32 device, double level) = 0;
    // Undoes a silencing of the device named `name` (as devices() gave it),
    // whether the mirror holds it now or not (stopped since, or the server
    // restarted): its mute flag cleared, or, given `level`, that level set.
    // While stopped the write goes on a connection of its own that ends once
    // the server has taken it. False when it could not be written.
    virtual bool restore(const QString& name, std::optional<double> level) = 0;

Q_SIGNALS:
    void changed();
};

} // namespace larkspire
