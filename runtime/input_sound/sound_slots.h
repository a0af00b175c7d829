// Sound slots: every sound of a program is loaded once, at set-up, into one of
// thirty numbered slots and from then on played by its number. Music is
// Standard MIDI Files, effects are WAV files. What the program's variant
// offers (one or two performances, mute, stop all, stop one slot) is chosen
// at compile time by variant.h.
#pragma once

#include <cstdint>

#include "platform/audio.h"
#include "variant.h"

namespace plat {
struct Window;
}

constexpr int SOUND_SLOT_COUNT = 30;

// The record held by a slot.
class SoundSegment {
public:
    SoundSegment(const char* fileName, bool isMidi, bool isLoop);
    bool Load();
    void Unload();
    bool Play();
#if SOUND_HAS_STOP_SLOT
    bool Stop();
#endif

    const char* m_fileName;  // the caller's text, not copied (callers pass literals)
    bool m_isMidi;
    bool m_isLoop;                                  // repeats for ever and plays as its performance's primary
    plat::Segment* m_pSegment = nullptr;            // null until loaded, or when loading failed
    plat::SegmentState* m_pSegmentState = nullptr;  // no play asks for one
#if SOUND_TWO_PERFORMANCES
    plat::Performance* m_pPerformance;  // the music performance for MIDI, else the effects one
#endif
    std::int32_t m_length = 0;  // music time; filled at load
};

extern SoundSegment* g_SoundSlots[SOUND_SLOT_COUNT];
extern plat::Performance* g_pPerformance;  // the music performance where there are two
#if SOUND_TWO_PERFORMANCES
extern plat::Performance* g_pPerformanceSE;  // effects
#endif
extern plat::Loader* g_pLoader;
// The performance whose default audio path set-up required; nothing plays through it.
extern plat::Performance* g_pAudioPath;

// Sets the service up; false (after a box naming the failed step) ends the program.
bool InitDirectMusic(plat::Window* window);
void ReleaseDirectMusic();
// Creates the slot's record and loads the file; ignored outside 0..29, for a
// slot already holding a record, or before set-up. Always true.
bool LoadSoundSlot(const char* fileName, int slot, bool isMidi, bool isLoop);
void PlaySoundSlot(int slot);
#if SOUND_HAS_STOP_ALL
void StopAllSounds();
#endif
#if SOUND_HAS_STOP_SLOT
void StopSoundSlot(int slot);
#endif
#if SOUND_HAS_MUTE
void MuteSound();
void UnmuteSound();
#endif
