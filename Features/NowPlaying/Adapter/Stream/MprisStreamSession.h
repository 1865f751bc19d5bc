#pragma once

// The adapter's stream mode: after each change of the players (and after the
// debounce interval without a further one) it reads the position of the
// player now playing and writes one line to standard output. Ends the
// program when standard output is gone.

#include "MprisArtworkLoader.h"
#include "MprisPlayerDirectory.h"

#include <QObject>
#include <QTimer>

namespace larkspire::adapter {

class MprisStreamSession : public QObject {
    Q_OBJECT
public:
    MprisStreamSession(
        MprisPlayerDirectory& directory, int debounceMs, int outputDescriptor, QObject* parent = nullptr);

private:
    void writeNowPlaying();
    void writeLine(const QByteArray& line);

    MprisPlayerDirectory& directory_;
    MprisArtworkLoader artwork_;
    QTimer debounce_;
    int outputDescriptor_;
    bool isReadingPosition_ = false;
    bool isStale_ = false;
};

} // namespace larkspire::adapter
