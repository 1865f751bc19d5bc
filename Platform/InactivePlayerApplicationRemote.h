/*
 * Refuses play, pause and seek with false and answers a read with no reading.
 */
#pragma once

// An application that never runs.

#include "Platform/PlayerApplicationRemote.h"

namespace larkspire {

class InactivePlayerApplicationRemote final : public PlayerApplicationRemote {
public:
    bool isRunning() const override { return false; }
    bool play() override { return false; }
    bool pause() override { return false; }
    bool seek(double) override { return false; }
    // Runs done before read returns, inside the caller's own call.
    void read(ReadingHandler done) override { done(std::nullopt); }
};

} // namespace larkspire
