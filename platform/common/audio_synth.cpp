// FluidSynth set-up: settings without any audio driver (we render the synths
// ourselves in the mixer), the soundfont loaded once by the first synth and
// borrowed by the others, and FluidSynth's own log reduced to errors. The
// soundfont is the program's own cut-down copy (data/soundfont.sf2, made at
// build time with the presets its songs play) when its folder has one that
// loads, else the installed General MIDI soundfont. A synth
// with its voices and effects takes a few megabytes, so the others are made
// only when a song first needs them (most programs play one song at a time).
#include "common/audio_synth.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/audio_engine.h"
#include "common/audio_mixer.h"
#include "platform/audio.h"

namespace plat::detail {
namespace {

constexpr const char* PROGRAM_SOUNDFONT = "data/soundfont.sf2";

std::string g_soundFontPath;  // empty: the program's own or the installed one
fluid_settings_t* g_settings = nullptr;
fluid_synth_t* g_synths[MIDI_VOICES] = {};  // [0] owns the soundfont
fluid_sfont_t* g_soundFont = nullptr;

void QuietLog() {
    Fluid().fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    Fluid().fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    Fluid().fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

fluid_settings_t* MakeSettings() {
    fluid_settings_t* s = Fluid().new_fluid_settings();
    if (!s) return nullptr;
    Fluid().fluid_settings_setnum(s, "synth.sample-rate", MIX_RATE);
    Fluid().fluid_settings_setint(s, "synth.audio-channels", 1);
    Fluid().fluid_settings_setint(s, "synth.midi-channels", 16);  // more than 16 breaks stopping a player
    Fluid().fluid_settings_setint(s, "synth.polyphony", 256);
    Fluid().fluid_settings_setint(s, "synth.reverb.active", 1);
    Fluid().fluid_settings_setint(s, "synth.chorus.active", 1);
    Fluid().fluid_settings_setint(s, "synth.lock-memory", 0);
    Fluid().fluid_settings_setnum(s, "synth.gain", 0.5);
    Fluid().fluid_settings_setstr(s, "player.timing-source", "sample");  // players advance as their synth renders
    return s;
}

fluid_sfont_t* LoadSoundFontFile(fluid_synth_t* owner, const char* path) {
    const int id = Fluid().fluid_synth_sfload(owner, path, 1);
    return id == FLUID_FAILED ? nullptr : Fluid().fluid_synth_get_sfont_by_id(owner, id);
}

// The synthesizer keeps every sample of a soundfont in memory: the program's
// own may be no larger than any other sound file.
// Mended: KEPT-AND-MENDED.md [platform-soundfont-size]
bool OwnSoundFontTooLarge() {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(PROGRAM_SOUNDFONT, error);
    return !error && bytes > MAX_SOUND_FILE;
}

// The soundfont loaded into `owner`, null when none can be. A program's own
// soundfont that is too large or cannot be loaded gives way to the installed
// one, as a missing one does.
// Mended: KEPT-AND-MENDED.md [platform-soundfont-fallback]
fluid_sfont_t* LoadSoundFont(fluid_synth_t* owner) {
    if (!g_soundFontPath.empty()) return LoadSoundFontFile(owner, g_soundFontPath.c_str());
    std::error_code error;
    if (std::filesystem::is_regular_file(PROGRAM_SOUNDFONT, error)) {
        const bool tooLarge = OwnSoundFontTooLarge();
        fluid_sfont_t* own = tooLarge ? nullptr : LoadSoundFontFile(owner, PROGRAM_SOUNDFONT);
        if (own) return own;
        std::fprintf(stderr, "soundfont %s %s; the installed one plays\n", PROGRAM_SOUNDFONT,
                     tooLarge ? "is too large" : "cannot be loaded");
    }
    return LoadSoundFontFile(owner, ARCADE_SOUNDFONT);
}

// Keeps FluidSynth's last error line while a song is tried.
void KeepError(int, const char* message, void* data) {
    if (message != nullptr) *static_cast<std::string*>(data) = message;
}

}  // namespace

// Mended: KEPT-AND-MENDED.md [platform-midi-unplayable]
bool SynthReadsMidi(const MidiData& midi, std::string* why) {
    if (!FluidLibraryReady()) return true;
    QuietLog();
    fluid_settings_t* settings = Fluid().new_fluid_settings();
    if (!settings) return true;
    Fluid().fluid_settings_setnum(settings, "synth.sample-rate", MIX_RATE);
    Fluid().fluid_settings_setint(settings, "synth.polyphony", 1);
    Fluid().fluid_settings_setint(settings, "synth.reverb.active", 0);
    Fluid().fluid_settings_setint(settings, "synth.chorus.active", 0);
    Fluid().fluid_settings_setint(settings, "synth.lock-memory", 0);
    Fluid().fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = Fluid().new_fluid_synth(settings);
    fluid_player_t* player = synth ? Fluid().new_fluid_player(synth) : nullptr;
    bool reads = true;
    if (player && Fluid().fluid_player_add_mem(player, midi.bytes.data(), midi.bytes.size()) == FLUID_OK &&
        Fluid().fluid_player_set_loop(player, 1) == FLUID_OK && Fluid().fluid_player_play(player) == FLUID_OK) {
        // The player reads the song at its first block and, when it cannot
        // (or the song holds no event), is done at once.
        std::string error;
        Fluid().fluid_set_log_function(FLUID_ERR, KeepError, &error);
        float block[2 * 64];
        Fluid().fluid_synth_write_float(synth, 64, block, 0, 2, block, 1, 2);
        Fluid().fluid_set_log_function(FLUID_ERR, Fluid().fluid_default_log_function, nullptr);
        reads = Fluid().fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
        if (!reads) *why = error.empty() ? "it holds no event" : error;
    }
    if (player) Fluid().delete_fluid_player(player);
    if (synth) Fluid().delete_fluid_synth(synth);
    Fluid().delete_fluid_settings(settings);
    return reads;
}

bool SynthPoolReady() {
    if (g_soundFont) return true;
    if (!FluidLibraryReady()) return false;
    QuietLog();
    if (!g_settings) g_settings = MakeSettings();
    if (!g_settings) return false;
    fluid_synth_t* owner = Fluid().new_fluid_synth(g_settings);
    if (!owner) return false;
    fluid_sfont_t* font = LoadSoundFont(owner);
    if (!font) {
        Fluid().delete_fluid_synth(owner);
        return false;
    }
    g_synths[0] = owner;
    g_soundFont = font;
    return true;
}

fluid_synth_t* SynthAt(int i) {
    if (!g_soundFont || i < 0 || i >= MIDI_VOICES) return nullptr;
    if (!g_synths[i]) {
        fluid_synth_t* synth = Fluid().new_fluid_synth(g_settings);
        if (synth && Fluid().fluid_synth_add_sfont(synth, g_soundFont) == FLUID_FAILED) {
            Fluid().delete_fluid_synth(synth);
            synth = nullptr;
        }
        g_synths[i] = synth;
    }
    return g_synths[i];
}

void SynthPoolDestroy() {
    // Borrowers give the soundfont back before they go; its owner goes last.
    for (int i = MIDI_VOICES - 1; i >= 1; --i) {
        if (!g_synths[i]) continue;
        if (g_soundFont) Fluid().fluid_synth_remove_sfont(g_synths[i], g_soundFont);
        Fluid().delete_fluid_synth(g_synths[i]);
        g_synths[i] = nullptr;
    }
    if (g_synths[0]) Fluid().delete_fluid_synth(g_synths[0]);
    g_synths[0] = nullptr;
    g_soundFont = nullptr;
    if (g_settings) Fluid().delete_fluid_settings(g_settings);
    g_settings = nullptr;
}

void SetSoundFontPath(const char* path) {
    MixerStopAllMidi();
    SynthPoolDestroy();
    g_soundFontPath = path ? path : "";
}

}  // namespace plat::detail
