// Sound-effect text -> layers: each key checked against its range.
#include <cstdio>
#include <map>
#include <set>

#include "assetgen/sfx.h"
#include "text_lines.h"

namespace assetgen {

namespace {

using text::ParseError;

// Ties a key to the layer member it sets and the range it accepts, both ends included. A new
// numeric key needs just a row in the table below.
struct NumberKey {
    double SfxLayer::*field;
    double min, max;
};

const std::map<std::string, NumberKey>& NumberKeys() {
    static const std::map<std::string, NumberKey> keys = {
        {"duty", {&SfxLayer::duty, 0.05, 0.95}},
        {"frequency", {&SfxLayer::frequency, 1.0, 20000.0}},
        {"slide", {&SfxLayer::slide, -1000.0, 1000.0}},
        {"slide_accel", {&SfxLayer::slideAccel, -10000.0, 10000.0}},
        {"min_frequency", {&SfxLayer::minFrequency, 0.0, 20000.0}},
        {"max_frequency", {&SfxLayer::maxFrequency, 1.0, 20000.0}},
        {"attack", {&SfxLayer::attack, 0.0, 10.0}},
        {"sustain", {&SfxLayer::sustain, 0.0, 10.0}},
        {"punch", {&SfxLayer::punch, 0.0, 1.0}},
        {"decay", {&SfxLayer::decay, 0.0, 10.0}},
        {"vibrato_depth", {&SfxLayer::vibratoDepth, 0.0, 24.0}},
        {"vibrato_speed", {&SfxLayer::vibratoSpeed, 0.0, 100.0}},
        {"arp_time", {&SfxLayer::arpTime, 0.0, 10.0}},
        {"arp_semitones", {&SfxLayer::arpSemitones, -48.0, 48.0}},
        {"lowpass", {&SfxLayer::lowPass, 0.0, 20000.0}},
        {"highpass", {&SfxLayer::highPass, 0.0, 20000.0}},
        {"volume", {&SfxLayer::volume, 0.0, 1.0}},
        {"delay", {&SfxLayer::delay, 0.0, 10.0}},
        {"duration", {&SfxLayer::duration, 0.0, 10.0}},
    };
    return keys;
}

// Case does not matter in the lookup, but the error quotes the value as it was passed in.
Wave ParseWave(int line, const std::string& v) {
    static const std::map<std::string, Wave> waves = {{"square", Wave::Square},
                                                      {"saw", Wave::Saw},
                                                      {"triangle", Wave::Triangle},
                                                      {"sine", Wave::Sine},
                                                      {"noise", Wave::Noise}};
    auto it = waves.find(text::Lower(v));
    if (it == waves.end()) throw ParseError(line, "unknown wave '" + v + "' (square, saw, triangle, sine or noise)");
    return it->second;
}

// Formats a limit for error messages without trailing zeros: 0.05 gives "0.05" and 20000.0 gives
// "20000".
std::string Short(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A positive duration replaces the envelope's sum, whether shorter or longer. Attack 0.1, sustain
// 0.2 and decay 0.3 last 0.6 seconds, but with a duration of 0.25 the layer lasts 0.25.
double LayerLength(const SfxLayer& l) { return l.duration > 0.0 ? l.duration : l.attack + l.sustain + l.decay; }

// Applies one `key = value` to a layer (or, at the top, to the sound).
void Apply(int line, const std::string& key, const std::string& value, SfxLayer& layer, Sfx* top) {
    // `top` is null once a [layer] has begun, which is how these two keys are refused there.
    if (key == "rate" || key == "gain") {
        if (!top) throw ParseError(line, "'" + key + "' applies to the whole sound; put it before the first [layer]");
        if (key == "rate") {
            auto v = text::Integer(value);
            if (!v || (*v != 22050 && *v != 44100)) throw ParseError(line, "rate must be 22050 or 44100");
            top->sampleRate = static_cast<int>(*v);
        } else {
            auto v = text::Number(value);
            if (!v || *v < 0.0 || *v > 4.0) throw ParseError(line, "gain must be a number from 0 to 4");
            top->gain = *v;
        }
        return;
    }
    if (key == "wave") {
        layer.wave = ParseWave(line, value);
        return;
    }
    if (key == "seed") {
        auto v = text::Integer(value);
        if (!v || *v < 0 || *v > 0xFFFFFFFFL)
            throw ParseError(line, "seed must be a whole number from 0 to 4294967295");
        layer.seed = static_cast<std::uint32_t>(*v);
        return;
    }
    // Reached by keys not handled above; the rest are plain doubles, so the table supplies both
    // the target and the limits.
    auto it = NumberKeys().find(key);
    if (it == NumberKeys().end()) throw ParseError(line, "unknown key '" + key + "'");
    auto v = text::Number(value);
    if (!v) throw ParseError(line, "'" + key + "' needs a number, got '" + value + "'");
    const NumberKey& k = it->second;
    if (*v < k.min || *v > k.max)
        throw ParseError(line, "'" + key + "' must lie in " + Short(k.min) + " .. " + Short(k.max));
    layer.*k.field = *v;
}

Sfx Parse(const std::string& source) {
    Sfx sfx;
    // Collects the layer keys given before the first [layer]. Each layer starts as a copy, so it
    // need only state what differs.
    SfxLayer defaults;
    std::vector<SfxLayer> layers;
    // Runs parallel to `layers`, so the checks at the end can still name the line of the layer at
    // fault.
    std::vector<int> layerLines;
    std::set<std::string> seen;
    bool inLayer = false;
    std::vector<std::string> lines = text::Lines(source);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string& l = lines[i];
        // Also keeps front() and back() below from being called on an empty string.
        if (l.empty()) continue;
        if (l.front() == '[') {
            // A lone "[" fails here as well, so the header has at least two characters when both
            // brackets are cut off.
            if (l.back() != ']') throw ParseError(line, "section header without ']'");
            std::string name = text::Lower(text::Trim(std::string_view(l).substr(1, l.size() - 2)));
            // Only the start of the name is compared, so "[layer 2]" or "[Layer boom]" is accepted
            // and the rest of the name is dropped.
            if (name.rfind("layer", 0) != 0) throw ParseError(line, "unknown section '" + l + "' (only [layer])");
            layers.push_back(defaults);
            layerLines.push_back(line);
            // Duplicates are refused per section, so a layer may set a key again that the top part
            // has set.
            seen.clear();
            inLayer = true;
            continue;
        }
        // Splits at the first '=', so any further one belongs to the value.
        std::size_t eq = l.find('=');
        if (eq == std::string::npos) throw ParseError(line, "expected 'key = value'");
        std::string key = text::Lower(text::Trim(std::string_view(l).substr(0, eq)));
        std::string value(text::Trim(std::string_view(l).substr(eq + 1)));
        if (key.empty()) throw ParseError(line, "missing key before '='");
        if (value.empty()) throw ParseError(line, "missing value for '" + key + "'");
        if (!seen.insert(key).second) throw ParseError(line, "'" + key + "' given twice in this section");
        if (inLayer)
            Apply(line, key, value, layers.back(), nullptr);
        else
            Apply(line, key, value, defaults, &sfx);
    }
    if (layers.empty()) {
        layers.push_back(defaults);
        layerLines.push_back(1);
    }
    // Lengths are checked once everything is read, because they depend on several keys that may
    // come in any order.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (LayerLength(layers[i]) <= 0.0)
            throw ParseError(layerLines[i], "layer has no length (attack + sustain + decay is 0 and no duration)");
        // The delay counts towards the limit: a delay of 4 with a length of 6 just passes, while a
        // length of 6.5 is refused.
        if (layers[i].delay + LayerLength(layers[i]) > 10.0)
            throw ParseError(layerLines[i], "layer lasts beyond 10 seconds");
    }
    sfx.layers = std::move(layers);
    return sfx;
}

}  // namespace

// Turns a ParseError into an empty result, with its text in `error` if the caller gave one.
std::optional<Sfx> ParseSfx(const std::string& source, std::string* error) {
    try {
        return Parse(source);
    } catch (const ParseError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace assetgen
