// Every round finished by its stored run, played through the whole program on
// the headless backend: the shell reads the pointer and the left button the
// way a player's mouse gives them, from a freshly started program (the record
// file opens every round; the generator is never seeded) through the splash
// and the dial into the round, until its RESULT. And the golden trace of two
// of the runs: a hash of the game's state every 60 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "actor_pool.h"
#include "balls.h"
#include "game_driver.h"
#include "game_state.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "play.h"
#include "play_data.h"
#include "player.h"
#include "program.h"
#include "run_file.h"
#include "stage.h"
#include "transitions.h"
#include "world_view.h"

namespace {

struct Played {
    int frames = 0;
    std::vector<std::uint64_t> hashes;  // every 60 frames
};

const ::Run* g_Run = nullptr;
Played* g_Played = nullptr;

// FNV-1a over the bytes of the values that decide what happens next.
class StateHash {
public:
    template <typename T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
    }
    void Add(const Vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashGame() {
    StateHash h;
    for (int v : {g_Scene, g_SceneFrame, g_FrameCount, g_Round, g_Lives, g_Score, g_TargetsLeft, g_TimeSeconds,
                  g_TimeTenths, g_TransitionState, g_TransitionCounter, g_TransitionMessage})
        h.Add(v);
    h.Add(g_WorldAngle);
    h.Add(g_CameraPos.x);
    h.Add(g_CameraPos.y);
    for (const Ball& b : g_Balls) {
        h.Add(b.state);
        h.Add(b.position);
        h.Add(b.velocity);
    }
    for (const Actor& a : g_Actors) {
        h.Add(a.state);
        h.Add(a.kind);
        h.Add(a.position);
        h.Add(a.heading);
    }
    return h.value();
}

// The pointer and the button of the run's frame go where the mouse's would,
// then the program's own frame runs; the run's end closes the program.
void RunFrame() {
    const RunStep in = FrameInput(*g_Run, g_Played->frames);
    plat::headless::SetMousePosition(in.x, in.y);
    plat::headless::SetMouseButton(0, in.left);
    BrumblyProgram().GameFrame();
    ++g_Played->frames;
    if (g_Played->frames % 60 == 0) g_Played->hashes.push_back(HashGame());
    if (g_Played->frames == RunFrames(*g_Run)) plat::PostQuitMessage(0);
}

class RunsTest : public ::testing::Test {
protected:
    // A working folder with the program's data and a record file that opens
    // every round.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        char name[] = "/tmp/brumbly_runs_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
        std::filesystem::copy(previous_ / "data", folder_ / "data", std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        plat::headless::Reset();
    }

    static void OpenEveryRound() {
        for (std::int32_t& v : g_PlayData) v = 0;
        g_PlayData[PLAY_DATA_UNLOCKED] = ROUND_COUNT;
        ASSERT_TRUE(WritePlayData());
    }

    // The stored run of a round from a fresh start of the whole program.
    static Played Play(int round) {
        char file[64];
        std::snprintf(file, sizeof file, "%s/round%02d.run", BRUMBLY_RUNS_DIR, round);
        ::Run run;
        std::string error;
        EXPECT_TRUE(ReadRun(file, run, &error)) << file << ": " << error;
        Played played;
        OpenEveryRound();
        FreshProcess();
        plat::headless::RecordCalls3D(false);  // drawn, not kept
        g_Run = &run;
        g_Played = &played;
        BrumblyGame game = BrumblyProgram();
        game.GameFrame = RunFrame;
        char program[] = "brumbly";
        char* argv[] = {program, nullptr};
        EXPECT_EQ(BrumblyMain(game, 1, argv), 0);
        g_Run = nullptr;
        g_Played = nullptr;
        return played;
    }

    std::filesystem::path folder_, previous_;
};

// The round's RESULT card is up (or its wipe is closing over the cleared
// round) with every target taken and at least 20 s of the 120.0 left.
void ExpectCleared(int round) {
    EXPECT_EQ(g_Round, round);
    EXPECT_EQ(g_TargetsLeft, 0);
    EXPECT_TRUE(g_bTransitionActive);
    EXPECT_EQ(g_TransitionMessage, MSG_RESULT);
    EXPECT_GE(g_ClearSeconds, 20);
}

class EveryRound : public RunsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryRound, IsClearedByItsStoredRun) {
    const int round = GetParam();
    Play(round);
    ExpectCleared(round);
    // The RESULT has been reckoned and written: the round's best time is the
    // time left.
    ASSERT_EQ(g_TransitionState, TRANS_MESSAGE);
    EXPECT_EQ(g_PlayData[PLAY_DATA_TIME + round], g_ClearSeconds * 10 + g_ClearTenths);
    RecordProperty("time_left", std::to_string(g_ClearSeconds) + "." + std::to_string(g_ClearTenths));
    std::printf("round %2d: %3d.%d s left\n", round, g_ClearSeconds, g_ClearTenths);
}

INSTANTIATE_TEST_SUITE_P(Runs, EveryRound, ::testing::Range(1, ROUND_COUNT + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Round" + std::to_string(info.param);
                         });

// Any change in the rules shows here first.
TEST_F(RunsTest, TwoRunsFollowTheirGoldenTraces) {
    const struct {
        int round;
        std::vector<std::uint64_t> golden;
    } cases[] = {
        {1,
         {0x35fa6cea594a0e43ull, 0xf01e59c9610390c1ull, 0x6ab37ee79aebbca9ull, 0x1a5f1c03948e0cc5ull,
          0x2a3454050dbd71e6ull, 0x65b325de86e7116full, 0x27e29163e306b40aull, 0x59b4e14d7234a6e9ull,
          0x264299e009bd8c6cull, 0x759f4bc2312ed8dcull, 0x1e63bcf9833fe753ull}},
        {6, {0x35fa6cea594a0e43ull, 0xf01e59c9610390c1ull, 0x6ab37ee79aebbca9ull, 0xce6c96b292dfab54ull,
             0xdc9a832ce164a8afull, 0x2ddffb7df4998e1bull, 0x64dd7f0331cf9fa6ull, 0x6eef3f6b8e9c11c1ull,
             0x5b8491dcd3213c2dull, 0x1e0cf42e4798ee01ull, 0x35baf5cc9ac87c13ull, 0xbeb5e798657b7fd0ull,
             0x645d5fd73b2e0ae6ull, 0x95833887dabf21a5ull, 0x899e7d6565ccb7eeull, 0x3a1f67ba8d12c62eull,
             0x21c75ab8b0536e70ull, 0x52c2637215ea2150ull, 0x1111a8275c4e5277ull, 0x2d6331d55c15e70full,
             0x67efd67176dcd771ull, 0xb4e8ed927d8ca207ull, 0xbc97924599b2dcf1ull, 0x02cee1f1076a548cull,
             0x6f9c4c985f177084ull, 0x18351d04fe523ea9ull, 0xdbc77fdb4732103cull, 0xa50b2769e824e800ull,
             0xc131233cec902e97ull, 0x34d81bb627b8788dull, 0x9862815a33389738ull, 0x8ac55744726afe15ull,
             0xb06e20a01e728163ull, 0x7e4062096d2d9c6dull, 0x1db2d60b44f27b95ull, 0x35ab0c620e0e9455ull,
             0xf5ec089dde0f47acull, 0x700794cca398567aull, 0xb914ed6338a6b12bull, 0x3a5d90eb52054481ull,
             0xb7aac49583feb796ull, 0xa2527f1370091b4full, 0xbc40054d0dcd45e2ull, 0x73ee73c0042a106full,
             0xc35c24e049e3011eull, 0x3a801a024fde4495ull, 0x7f8c785d7a3b00b0ull, 0x746d7428fec9dedcull,
             0x10cd481fdbc0374bull, 0xa45cc3ef9b1262c5ull}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.round);
        const Played played = Play(c.round);
        ExpectCleared(c.round);
        EXPECT_EQ(played.hashes, c.golden);
        if (played.hashes != c.golden) {
            std::printf("round %d:", c.round);
            for (std::uint64_t h : played.hashes) std::printf(" 0x%016llxull,", static_cast<unsigned long long>(h));
            std::printf("\n");
        }
    }
}

}  // namespace
