#pragma once

// Which playback sources a source filter lets through: "any" every one (none
// included); the others a source one of whose trimmed identifiers (parent
// first) is the filter's application.

#include "NowPlayingPlaybackSource.h"

#include "Core/Settings/NowPlayingSourceFilter.h"

#include <optional>

namespace larkspire {

bool sourceFilterAllows(NowPlayingSourceFilter filter, const std::optional<NowPlayingPlaybackSource>& source);

} // namespace larkspire
