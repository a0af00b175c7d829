// brumbly's variant of the key flags and sound slots (see
// runtime/input_sound/variant.h for what each choice means).
#pragma once

// Key flags: arrows, Space or Z, X, C, Enter on flag 13, buttons 0-2 as fire,
// and the letter keys M, K and Q on flags 15, 16 and 17 (20 flags).
#define INPUT_FLAG_COUNT 20
#define INPUT_HAS_LETTER_KEYS 1
#define INPUT_ENTER_ON_11 0

// Sound slots: music and effects on one performance; everything stops at
// once; no muting (frames and sound run on in the background).
#define SOUND_TWO_PERFORMANCES 0
#define SOUND_HAS_MUTE 0
#define SOUND_HAS_STOP_ALL 1
#define SOUND_HAS_STOP_SLOT 0
