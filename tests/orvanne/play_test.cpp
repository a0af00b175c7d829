// Whole games through the real shell on the headless backend: the bot plays
// from boot through the key flags, night after night; a golden trace and two
// picture hashes pin the behaviour down.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bot.h"
#include "headless_play.h"
#include "orvanne.h"

namespace {

// ---------------------------------------------------------------- state hash
std::uint64_t HashGameState() {
    Fnv f;
    for (int v : {static_cast<int>(g_FrameNo),
                  g_SceneFrame,
                  g_SubFrame,
                  g_SelectedNight,
                  g_Night,
                  g_Lives,
                  g_Score,
                  g_HighScore,
                  g_TimeLeft,
                  g_WipeFrame,
                  g_PlayerX,
                  g_PlayerY,
                  g_PlayerProgress,
                  g_PlayerDir,
                  g_PlayerTurn,
                  g_PlayerSprite,
                  g_LoopScore,
                  g_EggsCaught,
                  g_ChasersCaught,
                  g_ComboTotal,
                  g_CluesSolved,
                  g_LinkBonusTotal,
                  g_LinkCount})
        f.Add(v);
    f.Add(g_Board);
    f.Add(g_Clues);
    f.Add(g_Enclosed);
    f.Add(g_Ring);
    f.Add(g_WipeTiles);
    f.Add(g_Objects);
    f.Add(g_Sparks);
    f.Add(g_Popups);
    f.Add(g_Sparkles);
    f.Add(g_WalkerTrails);
    return f.h;
}

// ---------------------------------------------------------------- running the game
struct GameRun {
    int frames = 0;
    int results = 0;  // result screens reached
    int resultNights[4] = {};
    int misses = 0;
    int captures = 0;
    int bonuses = 0;
    std::vector<std::uint64_t> trace;  // state hash every 60 frames
};

struct Options {
    unsigned seed = 1;
    int maxFrames = 60000;
    int results = 2;                         // stop on the result screen of this many nights
    int traceUntil = 0;                      // record the trace up to this frame
    std::function<void(int frame)> atFrame;  // called before frame n runs
};

// The player's side of one frame: watches the game and holds keys.
class Player {
public:
    explicit Player(const Options& o) : o_(o) {}

    // Before frame `frame` runs; false once the run is over.
    bool Step(int frame, GameRun& run) {
        if (o_.traceUntil && frame % 60 == 0 && frame <= o_.traceUntil) run.trace.push_back(HashGameState());
        if (g_FrameNo != last_) {
            if (g_FrameNo == SCENE_MISS) ++run.misses;
            if (g_FrameNo == SCENE_CAPTURE) ++run.captures;
            if (g_FrameNo == SCENE_BONUS) ++run.bonuses;
            last_ = g_FrameNo;
        }
        const bool onResult = g_FrameNo == SCENE_CLEAR && g_SceneFrame > 120;
        if (onResult && !resting_) {
            if (run.results < 4) run.resultNights[run.results] = g_Night;
            ++run.results;
            resting_ = true;
        }
        if (!onResult) resting_ = false;
        if (o_.atFrame) o_.atFrame(frame);
        if (run.results >= o_.results || frame >= o_.maxFrames) {
            run.frames = frame;
            return false;
        }
        keys_.Hold(DecideBotKeys(true));
        return true;
    }

private:
    const Options& o_;
    HeldKeys keys_;
    std::uint8_t last_ = 0;
    bool resting_ = false;
};

class Play : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = std::make_unique<RunFolder>("orvanne_play", ORVANNE_DATA_DIR); }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override {
        std::filesystem::remove("high_score.txt");
        ResetBot();
    }

    // The game's frames one after another, input through the key flags,
    // numbered from 1.
    static GameRun PlayFrames(const Options& o) {
        GameRun run;
        Player player(o);
        ::PlayFrames(OrvanneGame(), o.seed, [&](int k) { return player.Step(k + 1, run); });
        return run;
    }

    // The whole program on the headless backend; the run ends by Escape.
    static GameRun PlayProgram(const Options& o, int* exitCode) {
        GameRun run;
        Player player(o);
        *exitCode = ::PlayProgram(OrvanneGame(), o.seed, [&](int k) { return player.Step(k + 1, run); });
        return run;
    }

    static inline std::unique_ptr<RunFolder> folder_;
};

TEST_F(Play, BotClearsTheFirstTwoNightsThroughTheKeyFlags) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Options o;
        o.seed = seed;
        const GameRun run = PlayFrames(o);
        std::printf("seed %u: %d frames, score %d, %d captures, %d bonuses, %d misses, lives %d\n", seed, run.frames,
                    g_Score, run.captures, run.bonuses, run.misses, g_Lives);
        ASSERT_EQ(run.results, 2) << "stopped at frame " << run.frames << " in scene " << int(g_FrameNo);
        EXPECT_EQ(run.resultNights[0], 1);
        EXPECT_EQ(run.resultNights[1], 2);
        EXPECT_GE(run.bonuses, 2);  // night 1 has one clue, night 2 four
        EXPECT_GT(g_Score, 0);
    }
}

TEST_F(Play, GoldenTraceOfOneSeededGame) {
    Options o;
    o.seed = 20251;
    o.traceUntil = 6000;
    o.maxFrames = 6000;
    const GameRun run = PlayFrames(o);
    // Recorded once from this implementation; any change of behaviour shows here.
    const std::vector<std::uint64_t> golden = {
        0x5c26a620bad886d6ull, 0x1e61912dce516b79ull, 0x912aa55fff062187ull, 0xb0fbb69ea00b9b72ull,
        0x9f2b842cfb827e6cull, 0x9dc0ec894b222841ull, 0x085f5e1c699a7462ull, 0xc7b673d5f529eb5bull,
        0x532b6c8620901d69ull, 0x1dd25fe1a0965f9cull, 0x054439296b01491bull, 0x6a7bbf219cb2c968ull,
        0x6af81aff7bbf334full, 0x949c9b2604014456ull, 0x981001ab60914efdull, 0xda39a8f91477019eull,
        0xc1cd0675b75f3b40ull, 0x90bbe5b73ff34c38ull, 0x69bd8a83082d550cull, 0xcd32bb39299a5dc7ull,
        0x337eb2bb2cb5ad8dull, 0x98b9b587ada5cbb3ull, 0x77a4ac6ed31b47beull, 0xba4228bff8c65317ull,
        0x3be25bac2acfd4f5ull, 0x83a5f740b69b4992ull, 0x1a5784ea8db77275ull, 0x77d33ac3c973b13aull,
        0x3707adbee19d8191ull, 0x4f20a933772723eeull, 0x113eeeee494fb4f2ull, 0x7f77869a5f392304ull,
        0xa161ec393096d088ull, 0x071dd0168a2fd8d3ull, 0xd3292e258fc2d639ull, 0xcbe32a10f722c5e8ull,
        0xc663e9d178c0d3c3ull, 0xe5547e27be600110ull, 0xcd94aba8eec5ac85ull, 0xb534dacb7a36d87bull,
        0x994d478555a93c0dull, 0x386581085bd3b7dfull, 0x876da29f371563bcull, 0xd626d394f252c7b0ull,
        0x81c769a022af5a47ull, 0xcf8eb97e71b1228dull, 0xcef13c6ced288714ull, 0xa87c8750d4638ba3ull,
        0x752984d1433955d9ull, 0x8d596870727d4ef2ull, 0x2d628db60ccb6c26ull, 0x1b83cf9a1232c212ull,
        0x67d70493a136d513ull, 0xfb9eba301633584eull, 0x32f94956dac718eeull, 0x3e85a39d69f0e458ull,
        0xc5567926d200f01dull, 0x5612b2ab7196f4b7ull, 0xf2772d9367ad3cc1ull, 0x360d47740f5a0253ull,
        0x62ad999e67398625ull, 0x20f67f568a9f2399ull, 0x7c2771e56d526246ull, 0xead35764be01d696ull,
        0x14d7fc77de3f26f5ull, 0x43e5bac1893346eaull, 0x8af14062115e1119ull, 0xc359849e2a790dc4ull,
        0x7c4b285514871178ull, 0xbe80a2e8538cc09dull, 0x41c411b9dabba0ddull, 0xd61360f1abb20329ull,
        0xdba37b1c61fb9450ull, 0x984cf3bc71927b22ull, 0x04c0a28b54ecb974ull, 0xaf4687a2c70b097bull,
        0x574aa44fe6dc18aaull, 0x1be7fdd3e74766baull, 0x19506990e3a797f5ull, 0x91347cca04e37b79ull,
        0x20073532ca9ad4f9ull, 0xf1fcbb44659bea0cull, 0x09e36c8e34ec0557ull, 0x229c3142ea8b1ee4ull,
        0x5e8d1784dc160bf9ull, 0x70a04242c4ed2615ull, 0x8eab696f89dd0aa8ull, 0x3df1a21f67507a21ull,
        0x68359d206175de1full, 0x2e59867aac11c83aull, 0x28c18e5c69b0ac5full, 0xd7cd4fa84430dcbeull,
        0x8c00e162cada116full, 0x3ec42beac630804cull, 0xc0387e5b5d23998cull, 0xdf033f5f7b2a1920ull,
        0xbddd12566c8c87deull, 0x6d02ceda9e6a7f07ull, 0x5706e518f21850d3ull, 0xc9f4ad9b47310bd6ull};
    EXPECT_EQ(run.trace, golden);
    if (run.trace != golden)  // the new values, for a change made on purpose
        for (std::size_t i = 0; i < run.trace.size(); ++i)
            std::printf("0x%016llxull,%s", static_cast<unsigned long long>(run.trace[i]), i % 3 == 2 ? "\n" : " ");
}

TEST_F(Play, ProgramShowsTheTitleAndPlayPicturesForAFixedSeed) {
    std::uint64_t title = 0, play = 0;
    Options o;
    o.seed = 7;
    o.maxFrames = 460;
    o.atFrame = [&](int frame) {
        // Before frame n runs the last picture is frame n - 1's: the title
        // with its prompt up, then the board in the first seconds of play.
        if (frame == 11) title = HashLastFrame();
        if (frame == 460) play = HashLastFrame();
    };
    int exitCode = -1;
    PlayProgram(o, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(title, 0x2dbae733a7d0d906ull);
    EXPECT_EQ(play, 0xc4c2f2de9b6c6baaull);
}

}  // namespace
