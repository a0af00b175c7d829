// The mixer. State lives in fixed arrays so that mixing never allocates; the
// output mixes under its lock, and the main thread changes state under the
// same lock. MIDI instances each own one synth of the pool while they sound,
// so two songs never share channels; a muted bus still renders its synths
// (their players only advance while they render) and is scaled to silence.
#include "common/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "common/audio_engine.h"
#include "common/audio_synth.h"

namespace plat::detail {
namespace {

struct Bus {
    bool used = false;
    std::uint32_t generation = 0;
    float gain = 1.0f;
};

struct WavVoice {
    bool active = false;
    bool primary = false;
    int bus = -1;
    const void* owner = nullptr;
    const WavData* wav = nullptr;
    std::size_t pos = 0;
    int plays = 0;  // runs left including this one; -1 for ever
    std::uint64_t order = 0;
};

struct MidiVoice {
    bool active = false;    // holds its synth and player
    bool finished = false;  // done sounding; freed by the main thread
    bool primary = false;
    int bus = -1;
    const void* owner = nullptr;
    fluid_synth_t* synth = nullptr;  // the pool's synth of this voice, kept here for the output
    fluid_player_t* player = nullptr;
    std::int32_t endTick = 0;
    int plays = 0;  // runs left including this one; -1 for ever
    int lastTick = 0;
    int tailFrames = -1;  // after the song's last event: frames of release still rendered
    std::uint64_t order = 0;
};

constexpr std::size_t CHUNK = 512;
// The limiter's ceiling, one step inside each 16-bit rail (32767 and -32768),
// so that no sample of a mix it has to hold back reads as clipped.
constexpr float CEILING_UP = 32766.0f / 32768.0f;
constexpr float CEILING_DOWN = -32767.0f / 32768.0f;
// How fast the limiter's gain comes back towards 1 after a peak (per frame,
// a time constant of about 100 ms).
constexpr float RELEASE = 1.0f / (0.1f * static_cast<float>(MIX_RATE));
// How many frames before a peak the limiter starts easing its gain down.
constexpr std::size_t LIMITER_LOOKAHEAD = 256;
constexpr int MIDI_TAIL_FRAMES = MIX_RATE / 2;

Bus g_buses[MAX_BUSES];
WavVoice g_wav[WAV_VOICES];
MidiVoice g_midi[MIDI_VOICES];
std::uint64_t g_order = 0;
float g_mix[CHUNK * MIX_CHANNELS];
float g_scratch[CHUNK * MIX_CHANNELS];
// How far below 1 the limiter's gain is. The cut is kept rather than the
// gain: near 1 the last small steps of the release would round away on the
// gain, which would then stay a little below 1 for good.
float g_limiterCut = 0.0f;

bool Live(BusId bus) {
    return bus.index >= 0 && bus.index < MAX_BUSES && g_buses[bus.index].used &&
           g_buses[bus.index].generation == bus.generation;
}

// Main thread, lock held.
void FreeMidi(int i) {
    MidiVoice& v = g_midi[i];
    if (v.player) Fluid().delete_fluid_player(v.player);
    if (fluid_synth_t* synth = v.synth) {
        // Silence at once (a reset alone lets notes release) and give the
        // next song default channels; the reverb's tail may still ring out.
        Fluid().fluid_synth_all_sounds_off(synth, -1);
        Fluid().fluid_synth_system_reset(synth);
    }
    v = MidiVoice{};
}

void ReapMidi() {
    for (int i = 0; i < MIDI_VOICES; ++i)
        if (g_midi[i].active && g_midi[i].finished) FreeMidi(i);
}

template <class Pred>
void StopWhere(Pred pred) {
    for (WavVoice& v : g_wav)
        if (v.active && pred(v.bus, v.owner, v.primary)) v = WavVoice{};
    for (int i = 0; i < MIDI_VOICES; ++i) {
        const MidiVoice& v = g_midi[i];
        if (v.active && pred(v.bus, v.owner, v.primary)) FreeMidi(i);
    }
}

void StopPrimary(int bus) {
    StopWhere([bus](int b, const void*, bool primary) { return b == bus && primary; });
}

// The oldest secondary among voices, or -1.
template <class Voice, std::size_t N>
int OldestSecondary(const Voice (&voices)[N]) {
    int found = -1;
    for (std::size_t i = 0; i < N; ++i) {
        const Voice& v = voices[i];
        if (v.active && !v.primary && (found < 0 || v.order < voices[found].order)) found = static_cast<int>(i);
    }
    return found;
}

void MixWav(WavVoice& v, float gain, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames && v.active) {
        const std::size_t take = std::min(frames - done, v.wav->frames - v.pos);
        const float* src = v.wav->samples.data() + v.pos * MIX_CHANNELS;
        float* dst = g_mix + done * MIX_CHANNELS;
        for (std::size_t k = 0; k < take * MIX_CHANNELS; ++k) dst[k] += src[k] * gain;
        v.pos += take;
        done += take;
        if (v.pos == v.wav->frames) {
            v.pos = 0;
            if (v.plays > 0 && --v.plays == 0) v = WavVoice{};
        }
    }
}

void MixMidi(MidiVoice& v, float gain, std::size_t frames) {
    Fluid().fluid_synth_write_float(v.synth, static_cast<int>(frames), g_scratch, 0, MIX_CHANNELS, g_scratch, 1,
                                    MIX_CHANNELS);
    for (std::size_t k = 0; k < frames * MIX_CHANNELS; ++k) g_mix[k] += g_scratch[k] * gain;

    if (v.tailFrames >= 0) {
        v.tailFrames -= static_cast<int>(frames);
        if (v.tailFrames < 0) v.finished = true;
        return;
    }
    if (v.plays < 0) return;
    const int tick = Fluid().fluid_player_get_current_tick(v.player);
    if (tick < v.lastTick && v.plays > 1) --v.plays;  // the player went round again
    v.lastTick = tick;
    if ((v.plays == 1 && tick >= v.endTick) || Fluid().fluid_player_get_status(v.player) == FLUID_PLAYER_DONE)
        v.tailFrames = MIDI_TAIL_FRAMES;
}

// The sum of the voices may go beyond full scale where effects overlap. A
// limiter takes the whole frame (both channels) down just as far as needed to
// stay strictly inside full scale, easing the gain down over the frames before
// a peak (as far as the chunk reaches back) so that the wave keeps its shape
// instead of flattening at the ceiling, and lets the gain come back slowly. A
// mix that stays within the ceiling, a single voice included, passes
// unchanged.
float g_limiterCeiling[CHUNK];

// Mended: KEPT-AND-MENDED.md [platform-limiter]
void Limit(std::int16_t* out, std::size_t frames) {
    std::fill(g_limiterCeiling, g_limiterCeiling + frames, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        const float* in = g_mix + f * MIX_CHANNELS;
        float need = 1.0f;
        for (int c = 0; c < MIX_CHANNELS; ++c) {
            if (in[c] > CEILING_UP) need = std::min(need, CEILING_UP / in[c]);
            if (in[c] < CEILING_DOWN) need = std::min(need, CEILING_DOWN / in[c]);
        }
        if (need >= 1.0f) continue;
        const std::size_t reach = std::min(f, LIMITER_LOOKAHEAD - 1);
        for (std::size_t d = 0; d <= reach; ++d) {
            const float eased = need + (1.0f - need) * static_cast<float>(d) / static_cast<float>(LIMITER_LOOKAHEAD);
            g_limiterCeiling[f - d] = std::min(g_limiterCeiling[f - d], eased);
        }
    }
    float cut = g_limiterCut;
    for (std::size_t f = 0; f < frames; ++f) {
        cut = cut < 1e-6f ? 0.0f : cut * (1.0f - RELEASE);
        cut = std::max(cut, 1.0f - g_limiterCeiling[f]);
        const float gain = 1.0f - cut;
        for (std::size_t c = 0; c < static_cast<std::size_t>(MIX_CHANNELS); ++c) {
            const float s = std::clamp(g_mix[f * MIX_CHANNELS + c] * gain * 32768.0f, CEILING_DOWN * 32768.0f,
                                       CEILING_UP * 32768.0f);
            out[f * MIX_CHANNELS + c] = static_cast<std::int16_t>(std::lrint(s));
        }
    }
    g_limiterCut = cut;
}

void RenderChunk(std::int16_t* out, std::size_t frames) {
    std::fill(g_mix, g_mix + frames * MIX_CHANNELS, 0.0f);
    for (WavVoice& v : g_wav)
        if (v.active) MixWav(v, g_buses[v.bus].gain, frames);
    for (MidiVoice& v : g_midi) {
        if (v.active && !v.finished) MixMidi(v, g_buses[v.bus].gain, frames);
    }
    Limit(out, frames);
}

}  // namespace

BusId MixerAddBus() {
    AudioLock lock;
    for (int i = 0; i < MAX_BUSES; ++i) {
        Bus& b = g_buses[i];
        if (b.used) continue;
        b.used = true;
        b.gain = 1.0f;
        return BusId{i, b.generation};
    }
    return BusId{};
}

void MixerRemoveBus(BusId bus) {
    AudioLock lock;
    if (!Live(bus)) return;
    StopWhere([&](int b, const void*, bool) { return b == bus.index; });
    g_buses[bus.index].used = false;
    ++g_buses[bus.index].generation;
}

void MixerSetBusGain(BusId bus, float gain) {
    AudioLock lock;
    if (Live(bus)) g_buses[bus.index].gain = gain;
}

bool MixerPlayWav(BusId bus, const void* owner, const WavData* wav, bool primary, int plays) {
    AudioLock lock;
    if (!Live(bus) || !wav || wav->frames == 0 || plays == 0) return false;
    if (primary) StopPrimary(bus.index);
    int slot = -1;
    for (int i = 0; i < WAV_VOICES && slot < 0; ++i)
        if (!g_wav[i].active) slot = i;
    if (slot < 0) slot = OldestSecondary(g_wav);  // a burst drops its oldest effect
    if (slot < 0) return false;
    g_wav[slot] = WavVoice{true, primary, bus.index, owner, wav, 0, plays, ++g_order};
    return true;
}

bool MixerPlayMidi(BusId bus, const void* owner, const MidiData* midi, bool primary, int plays) {
    AudioLock lock;
    if (!Live(bus) || !midi || plays == 0) return false;
    ReapMidi();
    if (primary) StopPrimary(bus.index);
    int slot = -1;
    for (int i = 0; i < MIDI_VOICES && slot < 0; ++i)
        if (!g_midi[i].active && SynthAt(i)) slot = i;
    if (slot < 0) {
        slot = OldestSecondary(g_midi);
        if (slot >= 0) FreeMidi(slot);
    }
    if (slot < 0) return false;
    fluid_player_t* player = Fluid().new_fluid_player(SynthAt(slot));
    if (!player) return false;
    if (Fluid().fluid_player_add_mem(player, midi->bytes.data(), midi->bytes.size()) != FLUID_OK ||
        Fluid().fluid_player_set_loop(player, plays) != FLUID_OK || Fluid().fluid_player_play(player) != FLUID_OK) {
        Fluid().delete_fluid_player(player);
        return false;
    }
    MidiVoice& v = g_midi[slot];
    v = MidiVoice{};
    v.active = true;
    v.primary = primary;
    v.bus = bus.index;
    v.owner = owner;
    v.synth = SynthAt(slot);
    v.player = player;
    v.endTick = midi->endTick;
    v.plays = plays;
    v.order = ++g_order;
    return true;
}

void MixerStopOwner(BusId bus, const void* owner) {
    AudioLock lock;
    if (bus.index >= 0 && !Live(bus)) return;
    StopWhere([&](int b, const void* o, bool) { return o == owner && (bus.index < 0 || b == bus.index); });
}

void MixerStopBus(BusId bus) {
    AudioLock lock;
    if (!Live(bus)) return;
    StopWhere([&](int b, const void*, bool) { return b == bus.index; });
}

void MixerStopAllMidi() {
    AudioLock lock;
    for (int i = 0; i < MIDI_VOICES; ++i)
        if (g_midi[i].active) FreeMidi(i);
}

void MixerReset() {
    AudioLock lock;
    StopWhere([](int, const void*, bool) { return true; });
    for (Bus& b : g_buses) {
        if (b.used) ++b.generation;
        b.used = false;
        b.gain = 1.0f;
    }
    g_limiterCut = 0.0f;
}

void MixerRender(std::int16_t* out, std::size_t frames) {
    while (frames > 0) {
        const std::size_t n = std::min(frames, CHUNK);
        RenderChunk(out, n);
        out += n * MIX_CHANNELS;
        frames -= n;
    }
}

int MixerPlayingVoices() {
    AudioLock lock;
    ReapMidi();
    int count = 0;
    for (const WavVoice& v : g_wav) count += v.active ? 1 : 0;
    for (const MidiVoice& v : g_midi) count += v.active && !v.finished ? 1 : 0;
    return count;
}

}  // namespace plat::detail
