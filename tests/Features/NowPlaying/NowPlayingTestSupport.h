#pragma once

// Helpers of the now-playing tests: waiting on the event loop, shell scripts
// standing in for the adapter, and the adapter the build made.

#include "Features/NowPlaying/MediaRemoteAdapterResources.h"

#include "Support/TemporaryFolder.h"

#include <QString>

#include <functional>

namespace larkspire::testing {

// Runs the event loop until `condition` holds or `milliseconds` passed.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

// An executable shell script in `folder` with the given body.
MediaRemoteAdapterResources writeFakeAdapter(const TemporaryFolder& folder, const QString& name, const QString& body);

// The real adapter of this build tree.
MediaRemoteAdapterResources builtAdapter();

} // namespace larkspire::testing
