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
        0xa161ec393096d088ull, 0x79eeaa3df3852779ull, 0x00afb2345eb3bd93ull, 0x674d7bb6845a43d2ull,
        0x44d70dd799565ea9ull, 0x890549aab2508886ull, 0x12f5c947336800c3ull, 0x14317e09ce0b6dddull,
        0x994d478555a93c0dull, 0x386581085bd3b7dfull, 0x876da29f371563bcull, 0xd626d394f252c7b0ull,
        0x81c769a022af5a47ull, 0xcf8eb97e71b1228dull, 0xcef13c6ced288714ull, 0xa87c8750d4638ba3ull,
        0x752984d1433955d9ull, 0x8d596870727d4ef2ull, 0x2d628db60ccb6c26ull, 0x1b83cf9a1232c212ull,
        0x67d70493a136d513ull, 0xfb9eba301633584eull, 0x32f94956dac718eeull, 0x3e85a39d69f0e458ull,
        0xc5567926d200f01dull, 0x5612b2ab7196f4b7ull, 0x7bccd70c88a97417ull, 0xad010602cbc77e99ull,
        0xf5161e76fea372d7ull, 0x1b1d64ce79e5e6e3ull, 0xc8a5e24d7986a608ull, 0x8067e8a7814b5c78ull,
        0xdeffb2d292a9a6f3ull, 0x9f9229d9c99317dcull, 0xd1444ebe77b85effull, 0x4b0ef8168ed8911eull,
        0x7e2acee3e7f19ffaull, 0xa9ec20879612f447ull, 0x0c8df331f23f102full, 0x5b510e4656d7b5dbull,
        0x2ccfe21bda79fd1aull, 0xef31a1d8608a8078ull, 0xeee61153b8d4ddfeull, 0x69f7127f498daf09ull,
        0x1dff5d8f46ceef00ull, 0x74f6d320de1b2030ull, 0xf33bab43e1bc2ac7ull, 0x7a9b6cc5f980890bull,
        0xb0c7f7704f788a8bull, 0xe9caee55c36a7ff6ull, 0x5b6d7a8e19be2ae5ull, 0x82c9c5a3b85cb78eull,
        0xef4dd9c260f3c18bull, 0xb5ab490b04038027ull, 0x92686838ba812632ull, 0x5f2b629b1123f553ull,
        0x7b111912343f66adull, 0x20a3f9268bcf9db0ull, 0x3ba61ee0e26a58edull, 0xea553eb994773b34ull,
        0xff5cc693cd49711dull, 0x42794d25b98ebc36ull, 0x9993f0455e645816ull, 0xc84b27ab41c099f2ull,
        0xd5b7c4dd46227974ull, 0xfce41bf3d1f5d0a5ull, 0x87706d53d5bef579ull, 0x68b77ee706cd5b14ull};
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
