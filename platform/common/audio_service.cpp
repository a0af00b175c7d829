// The sound service's objects: performances (one bus each), segments and the
// loader, plus the service's start and end. Each checked step asks the
// failure hook first, so tests can make any of them fail.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/audio_engine.h"
#include "common/audio_mixer.h"
#include "common/audio_synth.h"
#include "common/data_file.h"
#include "common/fault_switches.h"
#include "platform/audio.h"

namespace plat {
namespace detail {
namespace {

int g_serviceUsers = 0;

float GainOf(std::int32_t hundredthsOfDb) {
    if (hundredthsOfDb >= VOLUME_FULL) return 1.0f;
    if (hundredthsOfDb <= VOLUME_SILENT) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}

// Closes the output and frees the synths when the process ends, even when the
// program never took the service down.
struct ServiceTeardown {
    ~ServiceTeardown() {
        AudioDeviceClose();
        MixerReset();
        SynthPoolDestroy();
    }
} g_teardown;

}  // namespace

bool ServiceStart() {
    if (AudioStepFails(headless::AudioStep::Initialize)) return false;
    ++g_serviceUsers;
    return true;
}

void ServiceStop() {
    if (g_serviceUsers == 0 || --g_serviceUsers > 0) return;
    AudioDeviceClose();
}

void AudioServiceReset() {
    MixerReset();
    g_serviceUsers = 0;
}

}  // namespace detail

using detail::AudioStepFails;

namespace {

class SegmentImpl;

class PerformanceImpl final : public Performance {
public:
    PerformanceImpl() : bus_(detail::MixerAddBus()) {}
    ~PerformanceImpl() override { detail::MixerRemoveBus(bus_); }

    bool InitAudio(Window*, int channels) override {
        if (AudioStepFails(headless::AudioStep::InitAudio) || channels <= 0 || bus_.index < 0) return false;
        detail::AudioDeviceOpen();
        connected_ = true;
        return true;
    }
    bool GetDefaultAudioPath() override { return !AudioStepFails(headless::AudioStep::DefaultAudioPath) && connected_; }
    bool SetMasterVolume(std::int32_t hundredthsOfDb) override {
        detail::MixerSetBusGain(bus_, detail::GainOf(hundredthsOfDb));
        return true;
    }
    bool PlaySegment(Segment* segment, bool secondary) override;
    bool StopSegment(Segment* segment) override {
        if (!segment) return false;
        detail::MixerStopOwner(bus_, segment);
        return true;
    }
    bool Stop() override {
        detail::MixerStopBus(bus_);
        return true;
    }
    bool CloseDown() override {
        if (AudioStepFails(headless::AudioStep::CloseDown)) return false;
        detail::MixerStopBus(bus_);
        connected_ = false;
        return true;
    }

private:
    detail::BusId bus_;
    bool connected_ = false;
};

class SegmentImpl final : public Segment {
public:
    explicit SegmentImpl(detail::WavData wav) : sound_(std::move(wav)) {}
    explicit SegmentImpl(detail::MidiData midi) : sound_(std::move(midi)) {}
    ~SegmentImpl() override { detail::MixerStopOwner(detail::BusId{}, this); }

    bool GetLength(std::int32_t* length) override {
        if (AudioStepFails(headless::AudioStep::GetLength) || !length) return false;
        if (const auto* midi = std::get_if<detail::MidiData>(&sound_)) {
            // Music time counts 768 ticks per quarter note.
            const long long t = static_cast<long long>(midi->endTick) * 768 / midi->division;
            *length = static_cast<std::int32_t>(std::min<long long>(t, INT32_MAX));
        } else {
            const auto& wav = std::get<detail::WavData>(sound_);
            const long long ms = static_cast<long long>(wav.frames) * 1000 / detail::MIX_RATE;
            *length = static_cast<std::int32_t>(std::min<long long>(ms, INT32_MAX));
        }
        return true;
    }
    bool SetStandardMidiFile() override { return !AudioStepFails(headless::AudioStep::SetMidiParam); }
    bool Download(Performance* performance) override {
        if (AudioStepFails(headless::AudioStep::Download) || !performance) return false;
        // MIDI needs the General MIDI soundfont in the synths.
        if (IsMidi() && !detail::SynthPoolReady()) return false;
        downloaded_ = true;
        return true;
    }
    bool Unload(Performance* performance) override {
        if (!performance) return false;
        downloaded_ = false;
        return true;
    }
    bool SetRepeats(std::uint32_t repeats) override {
        if (AudioStepFails(headless::AudioStep::SetRepeats)) return false;
        plays_ = repeats == REPEAT_INFINITE || repeats >= static_cast<std::uint32_t>(INT_MAX)
                     ? -1
                     : static_cast<int>(repeats) + 1;
        return true;
    }

    bool IsMidi() const { return std::holds_alternative<detail::MidiData>(sound_); }
    bool Start(detail::BusId bus, bool primary) {
        if (!downloaded_) return false;  // nothing to sound with yet
        if (const auto* midi = std::get_if<detail::MidiData>(&sound_))
            return detail::MixerPlayMidi(bus, this, midi, primary, plays_);
        return detail::MixerPlayWav(bus, this, &std::get<detail::WavData>(sound_), primary, plays_);
    }

private:
    std::variant<detail::WavData, detail::MidiData> sound_;
    bool downloaded_ = false;
    int plays_ = 1;
};

bool PerformanceImpl::PlaySegment(Segment* segment, bool secondary) {
    auto* impl = dynamic_cast<SegmentImpl*>(segment);
    if (!impl || !connected_) return false;
    return impl->Start(bus_, !secondary);
}

class LoaderImpl final : public Loader {
public:
    ~LoaderImpl() override { CloseFolder(); }

    // The folder is held open from here on, so that a sound is named from it
    // whatever the length of the folder's path; one that cannot be opened is
    // named by its path when a sound is loaded.
    bool SetSearchDirectory(const std::string& directory) override {
        if (AudioStepFails(headless::AudioStep::SearchDirectory) || directory.empty()) return false;
        CloseFolder();
        directory_ = directory;
        folder_ = detail::OpenDataFolder(directory);
        return true;
    }
    // Mended: KEPT-AND-MENDED.md [platform-sound-folder-any-length]
    std::unique_ptr<Segment> LoadSegmentFromFile(const std::string& name) override {
        if (AudioStepFails(headless::AudioStep::LoadSegment) || name.empty()) return nullptr;
        std::string file = name;
        std::replace(file.begin(), file.end(), '\\', '/');  // names may be written the Windows way
        // The path that the log names, and that is opened when the folder is not held.
        const std::string path = file[0] != '/' && !directory_.empty() ? directory_ + "/" + file : file;
        std::vector<std::uint8_t> bytes;
        const detail::DataRead read = ReadSound(file, path, &bytes);
        if (read != detail::DataRead::Ok) return Refuse(path, detail::DataReadProblem(read));
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0) return LoadMidi(path, std::move(bytes));
        return LoadWav(path, bytes);
    }

private:
    // A sound named from the search folder when it is held, else by its path.
    detail::DataRead ReadSound(const std::string& file, const std::string& path,
                               std::vector<std::uint8_t>* bytes) const {
        if (file[0] != '/' && folder_ >= 0)
            return detail::ReadDataFileAt(folder_, file.c_str(), detail::MAX_SOUND_FILE, bytes);
        return detail::ReadDataFile(path.c_str(), detail::MAX_SOUND_FILE, bytes);
    }
    // The song keeps the bytes as read, without a copy.
    static std::unique_ptr<Segment> LoadMidi(const std::string& path, std::vector<std::uint8_t> bytes) {
        detail::MidiData midi;
        const detail::MidiParse parsed = detail::ParseMidi(std::move(bytes), &midi);
        if (parsed == detail::MidiParse::Malformed) return Refuse(path, "is no playable MIDI file");
        if (parsed == detail::MidiParse::TooBusy)
            return Refuse(
                path, "is a MIDI file the synthesizer cannot play in real time: more than 1024 events within 100 ms");
        if (parsed == detail::MidiParse::TooLarge) return Refuse(path, "is a MIDI file of more than 4 MiB");
        if (parsed == detail::MidiParse::TooManyEvents)
            return Refuse(path, "is a MIDI file of more than 262144 events");
        std::string why;
        // Mended: KEPT-AND-MENDED.md [platform-midi-unplayable]
        if (!detail::SynthReadsMidi(midi, &why))
            return Refuse(path, ("is a MIDI file the synthesizer cannot play: " + why).c_str());
        return std::make_unique<SegmentImpl>(std::move(midi));
    }
    static std::unique_ptr<Segment> LoadWav(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        detail::WavData wav;
        const detail::WavDecode decoded = detail::DecodeWav(bytes.data(), bytes.size(), &wav);
        if (decoded == detail::WavDecode::TooLong)
            return Refuse(path, "is a WAV file of more than a minute once decoded");
        if (decoded != detail::WavDecode::Ok)
            // Mended: KEPT-AND-MENDED.md [platform-sound-kind]
            return Refuse(path, LooksLikeWav(bytes) ? "is no playable WAV file" : "is neither a WAV nor a MIDI file");
        return std::make_unique<SegmentImpl>(std::move(wav));
    }
    // The program's own message names no file; the log line does.
    static std::unique_ptr<Segment> Refuse(const std::string& path, const char* why) {
        std::fprintf(stderr, "sound file %s %s\n", path.c_str(), why);
        return nullptr;
    }
    static bool LooksLikeWav(const std::vector<std::uint8_t>& bytes) {
        return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
               std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
    }

    void CloseFolder() {
        if (folder_ >= 0) close(folder_);
        folder_ = -1;
    }

    std::string directory_;
    int folder_ = -1;  // the search folder, held open
};

}  // namespace

std::unique_ptr<Performance> CreatePerformance() {
    if (AudioStepFails(headless::AudioStep::CreatePerformance)) return nullptr;
    return std::make_unique<PerformanceImpl>();
}

std::unique_ptr<Loader> CreateLoader() {
    if (AudioStepFails(headless::AudioStep::CreateLoader)) return nullptr;
    return std::make_unique<LoaderImpl>();
}

bool GetCurrentDirectory(std::string* directory) {
    if (AudioStepFails(headless::AudioStep::CurrentDirectory) || directory == nullptr) return false;
    char* path = getcwd(nullptr, 0);  // as long as the path is
    if (path == nullptr) return false;
    *directory = path;
    std::free(path);
    return true;
}

}  // namespace plat
