#pragma once

// The one entry of the screen-cast module, "larkspire-screencast.so" (built
// from ScreenCastModule/), which OnDemandScreenCaptureDetection loads on the
// first start that finds PipeWire's socket: a new watch of the PipeWire graph,
// made on the main thread and owned by the caller.

namespace larkspire {
class ScreenCastWatch;
} // namespace larkspire

extern "C" larkspire::ScreenCastWatch* larkspire_make_screen_cast_watch();
