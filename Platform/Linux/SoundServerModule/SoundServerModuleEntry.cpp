/*
 * Hands out the three PulseAudio-backed clients through unmangled C functions, so a loader can
 * look each up by its plain name and use it through its base type alone. The caller owns what it
 * gets.
 */
#include "Platform/Linux/SoundServerModuleEntry.h"

#include "Platform/Linux/SoundServerModule/PulseAudioInputDevices.h"
#include "Platform/Linux/SoundServerModule/PulseAudioOutputControl.h"
#include "Platform/Linux/SoundServerModule/PulseAudioOutputRouting.h"

// Default visibility keeps the symbol exported even where the module is built with hidden symbols;
// a lookup by name would fail without it.
extern "C" __attribute__((visibility("default"))) larkspire::SoundServerOutput* larkspire_make_sound_server_output(
    const larkspire::RetryBackoff& reconnects, const larkspire::SoundServerOutput::Handlers& handlers)
{
    return new larkspire::PulseAudioOutputControl(reconnects, handlers);
}

extern "C" __attribute__((visibility("default"))) larkspire::SoundServerInputs* larkspire_make_sound_server_inputs(
    const larkspire::RetryBackoff& reconnects, const QString& procRoot, const std::function<void()>& changed)
{
    return new larkspire::PulseAudioInputDevices(reconnects, procRoot, changed);
}

extern "C" __attribute__((visibility("default"))) larkspire::AudioOutputRouting* larkspire_make_sound_server_routing()
{
    return new larkspire::PulseAudioOutputRouting();
}
