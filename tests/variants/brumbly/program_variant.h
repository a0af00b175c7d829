// brumbly's variant of the key flags and sound slots, for the variant tests
// until games/brumbly/program_variant.h exists (which then takes its place).
#pragma once

// M, K and Q on flags 15, 16 and 17.
#define INPUT_FLAG_COUNT 20
#define INPUT_HAS_LETTER_KEYS 1
#define INPUT_ENTER_ON_11 0

#define SOUND_TWO_PERFORMANCES 0
#define SOUND_HAS_MUTE 0
#define SOUND_HAS_STOP_ALL 1
#define SOUND_HAS_STOP_SLOT 0
