// FluidSynth, opened when the first song needs it: a program that plays no
// MIDI never loads it, nor the thirty-odd libraries it brings (sound file
// codecs, GLib, JACK, PulseAudio...), which would cost every program a few
// megabytes and some start-up time. The synths call the functions through
// one table: Fluid().new_fluid_synth(...).
#pragma once

#include <fluidsynth.h>

namespace plat::detail {

struct FluidLibrary {
#define ARCADE_FLUID_FUNCTIONS(X)  \
    X(new_fluid_settings)          \
    X(delete_fluid_settings)       \
    X(fluid_settings_setint)       \
    X(fluid_settings_setnum)       \
    X(fluid_settings_setstr)       \
    X(fluid_set_log_function)      \
    X(fluid_default_log_function)  \
    X(new_fluid_synth)             \
    X(delete_fluid_synth)          \
    X(fluid_synth_sfload)          \
    X(fluid_synth_get_sfont_by_id) \
    X(fluid_synth_add_sfont)       \
    X(fluid_synth_remove_sfont)    \
    X(fluid_synth_all_sounds_off)  \
    X(fluid_synth_system_reset)    \
    X(fluid_synth_write_float)     \
    X(new_fluid_player)            \
    X(delete_fluid_player)         \
    X(fluid_player_add_mem)        \
    X(fluid_player_set_loop)       \
    X(fluid_player_play)           \
    X(fluid_player_get_status)     \
    X(fluid_player_get_current_tick)
#define ARCADE_FLUID_ENTRY(name) decltype(&::name) name = nullptr;
    ARCADE_FLUID_FUNCTIONS(ARCADE_FLUID_ENTRY)
#undef ARCADE_FLUID_ENTRY
};

// Opens the library and fills the table unless that is done; false (with a
// line on stderr, once) when it cannot be loaded. Main thread only.
bool FluidLibraryReady();
// The table; only after FluidLibraryReady has returned true.
const FluidLibrary& Fluid();

}  // namespace plat::detail
