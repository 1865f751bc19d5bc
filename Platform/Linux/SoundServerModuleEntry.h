#pragma once

// The entries of the sound-server module, "larkspire-soundserver.so" (built
// from SoundServerModule/), which the on-demand audio clients load on their
// first use: libpulse and the codec libraries it pulls in stay out of
// start-up. Each makes a new client of the sound server's PulseAudio
// interface, owned by the caller; the mirrors connect at once.

#include "Platform/Linux/OnDemandModule.h"
#include "Platform/Linux/SoundServerMirrors.h"

namespace larkspire {

class AudioOutputRouting;
class RetryBackoff;

// "larkspire-soundserver.so" beside the program.
inline QString soundServerModuleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-soundserver.so"));
}

} // namespace larkspire

extern "C" larkspire::SoundServerOutput* larkspire_make_sound_server_output(
    const larkspire::RetryBackoff& reconnects, const larkspire::SoundServerOutput::Handlers& handlers);
// `procRoot`: where process executables are looked up ("/proc").
extern "C" larkspire::SoundServerInputs* larkspire_make_sound_server_inputs(
    const larkspire::RetryBackoff& reconnects, const QString& procRoot, const std::function<void()>& changed);
extern "C" larkspire::AudioOutputRouting* larkspire_make_sound_server_routing();
