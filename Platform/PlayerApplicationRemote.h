#pragma once

// One player application driven through the desktop's own player interface:
// whether it runs, play, pause and seek, and a reading of its state. Nothing
// here starts an application that is not running. Main thread only.

#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class PlayerApplicationRemote {
public:
    enum class Loop { none, track, playlist };

    struct Reading {
        bool isPlaying = false;
        std::optional<QString> title;
        std::optional<QString> artist;
        std::optional<QString> album;
        std::optional<double> elapsedTime;
        std::optional<double> duration;
        std::optional<bool> isShuffled;
        std::optional<Loop> loop;
    };
    using ReadingHandler = std::function<void(const std::optional<Reading>&)>;

    virtual ~PlayerApplicationRemote() = default;
    // As last seen; answers at once.
    virtual bool isRunning() const = 0;
    // False when nothing was sent (the application does not run).
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool seek(double seconds) = 0;
    // Answers once, on a later turn; none when the application gives no usable reply.
    virtual void read(ReadingHandler done) = 0;

protected:
    PlayerApplicationRemote() = default;
    PlayerApplicationRemote(const PlayerApplicationRemote&) = default;
    PlayerApplicationRemote& operator=(const PlayerApplicationRemote&) = default;
};

} // namespace larkspire
