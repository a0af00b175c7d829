// The mixer: buses with a gain each, WAV voices and MIDI voices. All calls
// come from the main thread and take the output's lock themselves.
#pragma once

#include <cstdint>

#include "common/audio_decode.h"

namespace plat::detail {

constexpr int MAX_BUSES = 16;
constexpr int WAV_VOICES = 32;

// A bus as its performance holds it; a bus forgotten by a reset stays dead.
struct BusId {
    int index = -1;
    std::uint32_t generation = 0;
};

BusId MixerAddBus();
void MixerRemoveBus(BusId bus);  // stops its voices
void MixerSetBusGain(BusId bus, float gain);

// Starts an instance of owner's sound on the bus. A primary instance first
// stops the bus's current primary. plays: how many times the sound runs
// through, -1 for ever. False when it cannot sound.
bool MixerPlayWav(BusId bus, const void* owner, const WavData* wav, bool primary, int plays);
bool MixerPlayMidi(BusId bus, const void* owner, const MidiData* midi, bool primary, int plays);

// Stops every instance of owner on the bus (on every bus when bus.index < 0).
void MixerStopOwner(BusId bus, const void* owner);
void MixerStopBus(BusId bus);
void MixerStopAllMidi();

}  // namespace plat::detail
