#pragma once

// Runs a script text against a player application's scripting interface and
// answers once with the script's result or its error. The desktop has no
// such interface: the only runner here is the inactive one, and whatever
// needs it reports itself unavailable.

#include <QString>
#include <QVariant>

#include <functional>

namespace larkspire {

class NowPlayingAppleScriptRunner {
public:
    struct Result {
        bool succeeded = false;
        QVariant value;
        QString error;
    };
    using Completion = std::function<void(const Result&)>;

    virtual ~NowPlayingAppleScriptRunner() = default;
    // False when scripts cannot run at all; callers then do not offer what needs them.
    virtual bool isAvailable() const = 0;
    virtual void execute(const QString& source, Completion done) = 0;

protected:
    NowPlayingAppleScriptRunner() = default;
    NowPlayingAppleScriptRunner(const NowPlayingAppleScriptRunner&) = default;
    NowPlayingAppleScriptRunner& operator=(const NowPlayingAppleScriptRunner&) = default;
};

} // namespace larkspire
