/*
 * Hands the caller a new, not yet started PipeWire watch through an exported C symbol.
 */
#include "Platform/Linux/ScreenCastModuleEntry.h"

#include "Platform/Linux/ScreenCastModule/PipeWireScreenCastWatch.h"

extern "C" __attribute__((visibility("default"))) larkspire::ScreenCastWatch* larkspire_make_screen_cast_watch()
{
    return new larkspire::PipeWireScreenCastWatch();
}
