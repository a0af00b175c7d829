// tindra's variant of the key flags and sound slots (see
// runtime/input_sound/variant.h for what each choice means).
#pragma once

// Key flags: arrows, Space or Z, X, C, Enter on flag 13; buttons 0-2 as fire.
#define INPUT_FLAG_COUNT 16
#define INPUT_HAS_LETTER_KEYS 0
#define INPUT_ENTER_ON_11 0

// Sound slots: music and effects on two performances, both stopped at once;
// muted while the window is in the background.
#define SOUND_TWO_PERFORMANCES 1
#define SOUND_HAS_MUTE 1
#define SOUND_HAS_STOP_ALL 1
#define SOUND_HAS_STOP_SLOT 0
