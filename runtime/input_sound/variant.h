// What differs between the six programs in the key flags and the sound slots.
// Each program's build defines exactly one ARCADE_PROGRAM_<NAME>.
#pragma once

#if defined(ARCADE_PROGRAM_VELMORA) + defined(ARCADE_PROGRAM_TINDRA) + defined(ARCADE_PROGRAM_BRUMBLY) + \
        defined(ARCADE_PROGRAM_ORVANNE) + defined(ARCADE_PROGRAM_GRIBBET) + defined(ARCADE_PROGRAM_KAPPELO) != 1
#error "define exactly one ARCADE_PROGRAM_<NAME>"
#endif

// ---- key flags
#if defined(ARCADE_PROGRAM_BRUMBLY)
#define INPUT_FLAG_COUNT 20
#define INPUT_HAS_LETTER_KEYS 1  // M, K, Q
#else
#define INPUT_FLAG_COUNT 16
#define INPUT_HAS_LETTER_KEYS 0
#endif

#if defined(ARCADE_PROGRAM_ORVANNE) || defined(ARCADE_PROGRAM_KAPPELO)
#define INPUT_ENTER_ON_11 1  // Enter on flag 11, Space only for flag 5, buttons set only the Enter flag
#else
#define INPUT_ENTER_ON_11 0
#endif

// ---- sound slots
#if defined(ARCADE_PROGRAM_VELMORA) || defined(ARCADE_PROGRAM_TINDRA)
#define SOUND_TWO_PERFORMANCES 1
#else
#define SOUND_TWO_PERFORMANCES 0
#endif

#if defined(ARCADE_PROGRAM_TINDRA) || defined(ARCADE_PROGRAM_ORVANNE) || defined(ARCADE_PROGRAM_GRIBBET) || \
    defined(ARCADE_PROGRAM_KAPPELO)
#define SOUND_HAS_MUTE 1
#else
#define SOUND_HAS_MUTE 0
#endif

#if defined(ARCADE_PROGRAM_GRIBBET) || defined(ARCADE_PROGRAM_KAPPELO)
#define SOUND_HAS_STOP_ALL 0
#else
#define SOUND_HAS_STOP_ALL 1
#endif

#if defined(ARCADE_PROGRAM_GRIBBET)
#define SOUND_HAS_STOP_SLOT 1
#else
#define SOUND_HAS_STOP_SLOT 0
#endif
