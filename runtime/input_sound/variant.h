// What differs between the programs in the key flags and the sound slots.
// Each program declares its own choices in program_variant.h in its folder
// (games/NAME/program_variant.h); arcade_input_sound() builds these modules
// with that header, and no other of its folder, on the include path. This
// header only checks that every choice is made.
//
//   INPUT_FLAG_COUNT        entries of g_InputFlags (16, or 20 with the letter keys)
//   INPUT_HAS_LETTER_KEYS   1: M, K and Q set flags 15, 16 and 17
//   INPUT_ENTER_ON_11       1: Enter and controller buttons 0-8 set flag 11, Space alone
//                           sets flag 5, and neither Z, X, C nor a button sets 5, 6 or 7;
//                           0: Enter sets flag 13, Space or Z 5, X 6, C 7, buttons 0-2 5-7
//   SOUND_TWO_PERFORMANCES  1: MIDI plays on the music performance, the rest on the effects one
//   SOUND_HAS_MUTE          MuteSound and UnmuteSound exist
//   SOUND_HAS_STOP_ALL      StopAllSounds exists
//   SOUND_HAS_STOP_SLOT     StopSoundSlot exists
#pragma once

#include "program_variant.h"

#if !defined(INPUT_FLAG_COUNT) || !defined(INPUT_HAS_LETTER_KEYS) || !defined(INPUT_ENTER_ON_11)
#error "program_variant.h must define INPUT_FLAG_COUNT, INPUT_HAS_LETTER_KEYS and INPUT_ENTER_ON_11"
#endif
#if !defined(SOUND_TWO_PERFORMANCES) || !defined(SOUND_HAS_MUTE) || !defined(SOUND_HAS_STOP_ALL) || \
    !defined(SOUND_HAS_STOP_SLOT)
#error \
    "program_variant.h must define SOUND_TWO_PERFORMANCES, SOUND_HAS_MUTE, SOUND_HAS_STOP_ALL and SOUND_HAS_STOP_SLOT"
#endif
#if INPUT_FLAG_COUNT < 18 && INPUT_HAS_LETTER_KEYS
#error "the letter keys need at least 18 flags"
#endif
