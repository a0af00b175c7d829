// tindra's variant of the key flags and sound slots, for the variant tests
// until games/tindra/program_variant.h exists (which then takes its place).
#pragma once

#define INPUT_FLAG_COUNT 16
#define INPUT_HAS_LETTER_KEYS 0
#define INPUT_ENTER_ON_11 0

#define SOUND_TWO_PERFORMANCES 1
#define SOUND_HAS_MUTE 1
#define SOUND_HAS_STOP_ALL 1
#define SOUND_HAS_STOP_SLOT 0
