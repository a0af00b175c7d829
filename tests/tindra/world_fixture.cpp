// The world tests' clean world: stages from text rows, the heroine placed,
// keys held and frames run as the play scene runs them.
#include "world_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "key_flags.h"
#include "platform/headless.h"
#include "sound_slots.h"
#include "tindra_sim.h"

// Rows past the tenth and characters past the tenth column are cut off, and short ones are filled
// with spaces, so the result is 10 by 10 for any input, including an empty list.
std::vector<std::string> TenByTen(std::vector<std::string> rows) {
    rows.resize(10);
    for (std::string& row : rows) row.resize(10, ' ');
    return rows;
}

// Both x and y must lie in 0 to 9, as the indexing is unchecked; the row comes first, so y is the
// outer index.
std::vector<std::string> TenByTenWith(int x, int y, char c) {
    std::vector<std::string> rows = TenByTen({});
    rows[y][x] = c;
    return rows;
}

// The world lives in globals that outlast a test, so each case has to put them back itself. A new
// global that carries state between frames belongs here too, or the outcome of a test could depend
// on which ran before it.
void WorldTest::SetUp() {
    plat::headless::Reset();
    g_Player = PlayerState{};
    g_Rope = Rope{};
    ClearObjects();
    ClearEffects();
    ClearItems();
    std::memset(g_StageGrid, 0, sizeof g_StageGrid);
    g_StageInfo = StageInfo{};
    g_ReplayFlag = 0;
    g_RecordCounter = 0;
    std::memset(g_RecordBuffer, 0, sizeof g_RecordBuffer);
    std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
    g_Scene = SCENE_PLAY;
    g_SceneFrames = 1;
    g_IdleFrames = 0;
    g_CameraZ = -600.0f;  // as after a game reset: the frame's camera looks at the heroine
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    tindra_sim::StartDrawing();
}

void WorldTest::TearDown() {
    tindra_sim::StopDrawing();
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
}

// The width comes from the first row alone, so rows should be of equal length: a longer one writes
// cells that the queries count as outside. No rows give a 0 by 0 stage. Objects already in the
// pool stay.
void WorldTest::BuildStage(const std::vector<std::string>& rows) {
    std::memset(g_StageGrid, 0, sizeof g_StageGrid);
    g_StageInfo = StageInfo{};
    // Goes with the reset of g_StageInfo above, which zeroes the item count: the table and its
    // count have to start over together before the rows add items.
    ClearItems();
    g_StageInfo.height = static_cast<int>(rows.size());
    g_StageInfo.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    g_StageInfo.gravity = 0.98f;
    for (std::size_t i = 0; i < rows.size(); ++i) DecodeStageRow(static_cast<int>(i), rows[i].c_str());
}

void WorldTest::Place(float x, float y, int mode) {
    // Saved across the reset, since assigning a fresh PlayerState would lose the stage number.
    const int stage = g_Player.stage;
    g_Player = PlayerState{};
    PlayerState& p = g_Player;
    p.stage = stage;
    // The old position equals the new one, so the first frame sees no movement from wherever she
    // stood before.
    p.x = p.oldX = x;
    p.y = p.oldY = y;
    p.vx = p.vy = 0.0f;
    p.mode = mode;
    p.facing = 1;
    p.timeSeconds = 180;
    p.timeTenths = 0;
    p.itemsLeft = 99;
}

// Writes the play flags directly. Clearing them first is what makes the set exact, so keys from an
// earlier call do not linger and an empty list releases everything.
void WorldTest::Hold(std::initializer_list<int> flags) {
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    for (int f : flags) g_InputFlags[f] = 1;
}

void WorldTest::Frame() { tindra_sim::PlayFrame(); }

// A frame runs before the first check, so the result is 1 even if she stood already. It is -1 if n
// frames pass without ground under her.
int WorldTest::FramesUntilGround(int n) {
    for (int i = 1; i <= n; ++i) {
        Frame();
        if (g_Player.mode == PLAYER_GROUND || g_Player.mode == PLAYER_GROUND_ROPE) return i;
    }
    return -1;
}

int WorldTest::AddObject(int type, float x, float y, float vx, float vy, int kind) {
    const int slot = FindFreeObject();
    StageObject& o = g_Objects[slot];
    // Clears what an earlier object may have left in the slot before the given fields are set.
    o = StageObject{};
    o.type = type;
    o.kind = kind;
    o.x = o.oldX = o.spawnX = x;
    o.y = o.oldY = o.spawnY = y;
    o.vx = vx;
    o.vy = vy;
    return slot;
}

int WorldTest::LiveEffects(int kind) const {
    int n = 0;
    for (const Effect& e : g_Effects) n += e.kind == kind;
    return n;
}

namespace {

// A WAV of silence-free samples, long enough to sound through a test.
std::vector<char> LongWav() {
    const std::uint32_t frames = 44100;
    std::vector<char> b;
    // Writes the low bytes first, as WAV requires, whatever the byte order of the machine.
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: 36 bytes of header and 44100 * 2 of samples, 88236
    // in all.
    put(36 + frames * 2, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    // PCM, one channel, 44100 samples a second, 88200 bytes a second, 2 bytes a sample frame, 16
    // bits: one second of sound.
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(1000 + i % 500, 2);
    return b;
}

}  // namespace

SoundProbe::SoundProbe(std::initializer_list<int> slots) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tindra_sound_XXXXXX").string();
    // On failure dir_ stays empty, which tells the destructor that there is no directory to leave
    // or remove.
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    oldDir_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ / "data");
    const std::vector<char> wav = LongWav();
    std::ofstream(dir_ / "data" / "probe.wav", std::ios::binary)
        .write(wav.data(), static_cast<std::streamsize>(wav.size()));
    // The slots are loaded by a relative path, so the working directory has to change before the
    // loads.
    std::filesystem::current_path(dir_);
    InitDirectMusic(nullptr);
    for (int slot : slots) LoadSoundSlot("data/probe.wav", slot, false, false);
}

SoundProbe::~SoundProbe() {
    ReleaseDirectMusic();
    if (dir_.empty()) return;
    // Leaves the directory before it is deleted. The error code overload keeps a failed removal
    // from throwing out of the destructor.
    std::filesystem::current_path(oldDir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

int SoundProbe::Playing() const { return plat::headless::PlayingVoices(); }

void SoundProbe::Silence() { StopAllSounds(); }
