#pragma once

// Sound file playback that plays nothing and keeps the files it was asked to
// play; `canPlay` answers whether the system can play sounds, `readable`
// which files it reads as sound (a turn later, as the real check).

#include "Platform/SoundFilePlayback.h"

#include <QStringList>

namespace larkspire::testing {

class RecordingSoundFilePlayback final : public SoundFilePlayback {
public:
    bool canPlaySounds() const override { return canPlay; }
    void play(const QString& file) override
    {
        if (canPlay) {
            played.append(file);
        }
    }

    void checkReadable(const QString& file, QObject* context, std::function<void(bool)> done) const override
    {
        ++readsAsked;
        QMetaObject::invokeMethod(
            context, [done = std::move(done), reads = canPlay && readable.contains(file)] { done(reads); },
            Qt::QueuedConnection);
    }

    bool canPlay = true;
    QStringList played;
    QStringList readable;
    mutable int readsAsked = 0;
};

} // namespace larkspire::testing
