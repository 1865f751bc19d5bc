/*
 * Turns bursts of changes into single output lines. A change of the players or a finished artwork
 * download restarts a single-shot timer; its timeout asks for the position, and the answer writes
 * the line. Only one position read runs at a time, and a timeout during it is remembered and
 * served afterwards.
 */
#include "MprisStreamSession.h"

#include "AdapterPayloadWriter.h"

#include <QCoreApplication>

#include <cerrno>
#include <unistd.h>

namespace larkspire::adapter {

MprisStreamSession::MprisStreamSession(
    MprisPlayerDirectory& directory, int debounceMs, int outputDescriptor, QObject* parent)
    : QObject(parent), directory_(directory), outputDescriptor_(outputDescriptor)
{
    debounce_.setSingleShot(true);
    debounce_.setInterval(debounceMs);
    connect(&debounce_, &QTimer::timeout, this, &MprisStreamSession::writeNowPlaying);
    const auto restart = [this] {
        // Changes before readiness are dropped; the directory emits changed() once more when it is
        // ready.
        if (directory_.isReady()) {
            debounce_.start();
        }
    };
    connect(&directory_, &MprisPlayerDirectory::changed, this, restart);
    connect(&artwork_, &MprisArtworkLoader::loaded, this, restart);
}

void MprisStreamSession::writeNowPlaying()
{
    if (isReadingPosition_) {
        isStale_ = true;
        return;
    }
    const MprisPlayer* player = directory_.nowPlaying();
    if (!player) {
        writeLine(AdapterPayloadWriter::line(nullptr, std::nullopt));
        return;
    }
    isReadingPosition_ = true;
    const QString busName = player->busName;
    directory_.refreshPosition(busName, [this, busName] {
        isReadingPosition_ = false;
        // The earlier pointer may no longer be valid after the wait. If another player has taken
        // over, nothing is written and the timer starts again for that one.
        const MprisPlayer* current = directory_.nowPlaying();
        if (current && current->busName == busName) {
            writeLine(
                AdapterPayloadWriter::line(current, artwork_.artwork(AdapterPayloadWriter::artworkUrl(*current))));
        }
        if (isStale_ || !current || current->busName != busName) {
            isStale_ = false;
            debounce_.start();
        }
    });
}

void MprisStreamSession::writeLine(const QByteArray& line)
{
    qsizetype done = 0;
    while (done < line.size()) {
        // A write may take only part of the line, so the loop goes on from the bytes already
        // written.
        const ssize_t count = ::write(outputDescriptor_, line.constData() + done, size_t(line.size() - done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // Nobody reads the stream any more.
            QCoreApplication::exit(0);
            return;
        }
        done += count;
    }
}

} // namespace larkspire::adapter
