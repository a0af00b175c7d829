// The FluidSynth synths that play MIDI: one per MIDI instance that may sound
// at once, all sharing one General MIDI soundfont that is loaded on first use.
#pragma once

#include <string>

#include "common/audio_decode.h"
#include "common/fluid_library.h"

namespace plat::detail {

constexpr int MIDI_VOICES = 4;

// Loads the soundfont and makes the synths unless that is done; false when
// the soundfont cannot be loaded. Main thread only.
bool SynthPoolReady();
// The synth of MIDI voice i (0..MIDI_VOICES-1), made on first use; null until
// SynthPoolReady, and when it cannot be made.
fluid_synth_t* SynthAt(int i);
// Deletes the synths and the soundfont. No voice may use them any more.
void SynthPoolDestroy();
// Whether the synthesizer's own reader takes the song: it plays the first
// block of it once, without sound, on a synth of its own. FluidSynth's player
// reads a song again at every loop and, when it cannot, tries again at once
// for ever; a song it refuses must never reach a player. False with the
// synthesizer's reason in why. True when FluidSynth cannot be loaded (nothing
// will play the song then). Main thread only.
bool SynthReadsMidi(const MidiData& midi, std::string* why);
// The soundfont that the next MIDI Download loads, null for the program's own
// (data/soundfont.sf2) or else the installed one (stops every MIDI instance
// and drops the synths loaded from the old one).
void SetSoundFontPath(const char* path);

}  // namespace plat::detail
