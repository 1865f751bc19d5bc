#pragma once

// Scripts cannot run: every call fails with the reason.

#include "Platform/NowPlayingAppleScriptRunner.h"

namespace larkspire {

class InactiveNowPlayingAppleScriptRunner final : public NowPlayingAppleScriptRunner {
public:
    bool isAvailable() const override { return false; }
    void execute(const QString&, Completion done) override
    {
        done({false, {}, QStringLiteral("Application scripting is not available on this desktop")});
    }
};

} // namespace larkspire
