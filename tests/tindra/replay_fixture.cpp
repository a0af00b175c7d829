// The stored runs for the tests: loading them, their working folder, and
// attempts played live or back frame by frame.
#include "replay_fixture.h"

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "key_flags.h"

// Turns stored runs into frame-by-frame paths that tests can compare. A live attempt feeds each
// run byte into the key flags before its frame, while a playback starts from the stage's slot and
// sets no keys. Both note the heroine after each frame and stop once she has cleared or missed, so
// equal attempts give equal paths.
tindra_sim::InputRun LoadRun(const std::string& name) {
    std::ifstream f(std::string(TINDRA_RUNS_DIR) + "/" + name);
    std::stringstream text;
    text << f.rdbuf();
    tindra_sim::InputRun run;
    std::string error;
    EXPECT_TRUE(tindra_sim::ParseRun(text.str(), &run, &error)) << name << ": " << error;
    EXPECT_FALSE(run.empty()) << name;
    return run;
}

WorkFolder::WorkFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tindra_replay_XXXXXX").string();
    // On failure dir_ stays empty, which tells the destructor that there is nothing to restore or
    // delete.
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    old_ = std::filesystem::current_path();
    std::filesystem::create_directory(dir_ / "data");
    std::filesystem::current_path(dir_);
}

WorkFolder::~WorkFolder() {
    if (dir_.empty()) return;
    std::filesystem::current_path(old_);
    std::error_code ec;
    // A test may have left the folder read-only, and its files could not be removed then.
    std::filesystem::permissions(dir_ / "data", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

std::vector<std::string> WorkFolder::DataFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data())) names.push_back(e.path().filename().string());
    return names;
}

namespace {

void HoldByte(std::uint8_t byte) {
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    // Indexed by bit, lowest first: 0x21 has bits 0 and 5 set, so it holds PLAY_ROPE and
    // PLAY_LEFT.
    const int flags[8] = {PLAY_ROPE, PLAY_JUMP, PLAY_DOWN, PLAY_RIGHT, PLAY_UP, PLAY_LEFT, 14, INPUT_ENTER};
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit)) g_InputFlags[flags[bit]] = 1;
}

Step StepNow() { return {g_Player.x, g_Player.y, g_Player.mode, g_Player.ropeMode}; }

bool Ended() { return g_Player.mode == PLAYER_CLEAR || g_Player.mode == PLAYER_MISS; }

}  // namespace

std::vector<Step> ContinueLive(const tindra_sim::InputRun& run) {
    std::vector<Step> path;
    for (std::uint8_t byte : run) {
        HoldByte(byte);
        tindra_sim::PlayFrame();
        // Noted before the end check, so the path includes the frame of the clear or miss.
        path.push_back(StepNow());
        if (Ended()) break;
    }
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    return path;
}

bool HoldThroughSequence(std::uint8_t byte, int maxFrames) {
    // Tested before each frame, so no frame of the new attempt is played beyond the one that
    // starts it.
    for (int i = 0; i < maxFrames && Ended(); ++i) {
        HoldByte(byte);
        tindra_sim::PlayFrame();
    }
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    return !Ended() && g_Scene == SCENE_PLAY;
}

std::vector<Step> PlayLive(int stage, const tindra_sim::InputRun& run) {
    g_Player.stage = stage;
    SetScene(SCENE_PLAY);
    ResetGame();
    StartStage();
    g_ReplayFlag = 0;
    g_SceneFrames += 1;
    return ContinueLive(run);
}

// Unlike PlayLive, this neither resets the game nor clears g_ReplayFlag, so it relies on a live
// attempt having come before.
void RetryLive() {
    StartStage();
    SetScene(SCENE_PLAY);
    g_SceneFrames += 1;
}

std::vector<Step> PlayBack(int stage, int frames) {
    tindra_sim::StartPlayback(stage);
    std::vector<Step> path;
    for (int i = 0; i < frames; ++i) {
        tindra_sim::PlayFrame();
        path.push_back(StepNow());
        if (Ended()) break;
    }
    return path;
}
