// Whole games through the key flags on the headless backend: the bot clears
// the first rounds for several seeds; a golden trace and two picture hashes
// pin the behaviour down.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bot.h"
#include "gribbet.h"
#include "headless_play.h"

namespace {

// ---------------------------------------------------------------- state hash
std::uint64_t HashGameState() {
    // The order of the Add calls is part of the result, so moving, adding or dropping a value
    // changes each hash taken afterwards and the golden trace with it.
    Fnv f;
    for (int v : {g_FrameNo,      g_SubState,    g_FrameCount,   g_SceneFrame,    g_KeyRepeat,    g_Score,
                  g_HighScore,    g_Lives,       g_TimeLeft,     g_TimeItemCount, g_Round,        g_ShotTolerance,
                  g_MaxEnemies,   g_FloorSprite, g_PlayerX,      g_PlayerY,       g_PlayerState,  g_PlayerTimer,
                  g_PlayerFacing, g_WalkCount,   g_PlayerSprite, g_ShadowSprite,  g_PlayerColour, g_ColourFlash,
                  g_ColourSprite, g_CaughtBy,    g_KeyCombo,     g_GrabCount,     g_GrabTileX,    g_GrabTileY,
                  g_GrabSprite,   g_PlayerTileX, g_PlayerTileY,  g_CursorSprite})
        f.Add(v);
    f.Add(g_FloorMap);
    f.Add(g_BlockMap);
    f.Add(g_BusyMap);
    // Free rows are skipped, so what an ended effect left in its fields cannot change the hash.
    // The row index is not added either: the same live effects in the same order hash alike
    // whichever rows they sit in. Enemies and shots follow the same rule.
    for (const Effect& e : g_Effects)
        if (e.kind) f.Add(e);
    for (const Enemy& e : g_Enemies)
        if (e.kind) f.Add(e);
    for (const Shot& s : g_Shots)
        if (s.kind) f.Add(s);
    return f.h;
}

// ---------------------------------------------------------------- running the game
struct Options {
    unsigned seed = 1;
    int untilRound = 0;  // stop once play begins in this round
    // Ends a run that reaches none of its other stops. The frame with this number does not run.
    int maxFrames = 80000;
    // Zero turns off both the recording and the stop that goes with it.
    int traceUntil = 0;                      // record the state hash every 60 frames up to this frame
    std::function<void(int frame)> atFrame;  // before frame n runs
};

// Player::Step fills in everything but exitCode, which the fixture's two runners set once the game
// has returned.
struct GameRun {
    int frames = 0;
    int clears = 0;  // round clears seen
    int misses = 0;
    bool gameOver = false;
    int exitCode = -1;
    int throws = 0;
    std::vector<std::uint64_t> trace;
};

// The player's side of every frame: watches the game and holds keys.
class Player {
public:
    // Keeps a reference, so the options must outlive the player.
    explicit Player(const Options& o) : o_(o) {}

    // Before the frame `frame` runs; false once the run should stop.
    bool Step(GameRun& run, int frame) {
        // The sample is taken before the bot chooses its keys for this frame. Frame 0 counts as
        // well, so traceUntil = 6000 gives 6000 / 60 + 1 = 101 hashes.
        if (o_.traceUntil && frame % 60 == 0 && frame <= o_.traceUntil) run.trace.push_back(HashGameState());
        // Counts entries into a scene, not the frames spent there: a clear scene seen in a hundred
        // steps running adds one. The starting value -1 makes the first step register its scene.
        if (g_FrameNo != lastScene_) {
            if (g_FrameNo == SCENE_CLEAR) ++run.clears;
            if (g_FrameNo == SCENE_MISS) ++run.misses;
            lastScene_ = g_FrameNo;
        }
        // The miss scene goes to sub-state 3 when the last life is gone; a miss with lives left
        // must not end the run.
        if (g_FrameNo == SCENE_MISS && g_SubState == 3) run.gameOver = true;
        // Called before the stop checks, so the hook still sees the frame at which the run ends.
        // The picture test relies on this: with maxFrames = 400 its hook for frame 400 runs, then
        // Step returns false.
        if (o_.atFrame) o_.atFrame(frame);
        // Frames count from 0 and this one has not run yet, so its number equals the frames
        // completed.
        run.frames = frame;
        run.throws = bot_.Throws();
        if (frame >= o_.maxFrames || run.gameOver) return false;
        if (o_.untilRound && g_FrameNo == SCENE_PLAY && g_Round >= o_.untilRound) return false;
        // Greater than, not equal: frame 6000 is sampled and still runs, and the run stops at
        // 6001.
        if (o_.traceUntil && frame > o_.traceUntil) return false;
        keys_.Hold(bot_.Decide());
        return true;
    }

private:
    const Options& o_;
    Bot bot_;
    HeldKeys keys_;
    int lastScene_ = -1;
};

class Play : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = std::make_unique<RunFolder>("gribbet_play", GRIBBET_DATA_DIR); }
    static void TearDownTestSuite() { folder_.reset(); }
    // The high score is part of the state hash, so a record left by an earlier test could alter
    // the trace. Removing a file that does not exist is no error here.
    void SetUp() override { std::filesystem::remove("high_score.txt"); }

    // The game's frames one after another, frame 0 first.
    static GameRun PlayFrames(const Options& o) {
        // The leading :: in the call below picks the global helper; without it the name would find
        // this member function, which takes different arguments.
        GameRun run;
        Player player(o);
        ::PlayFrames(GribbetGame(), o.seed, [&](int frame) { return player.Step(run, frame); });
        run.exitCode = 0;
        return run;
    }

    // The whole program on the headless backend; the game ends by Escape.
    static GameRun PlayProgram(const Options& o) {
        GameRun run;
        Player player(o);
        run.exitCode = ::PlayProgram(GribbetGame(), o.seed, [&](int frame) { return player.Step(run, frame); });
        return run;
    }

    // Shared by the suite's tests and released in TearDownTestSuite, not at static destruction.
    static inline std::unique_ptr<RunFolder> folder_;
};

TEST_F(Play, TheBotClearsTheFirstThreeRoundsForSeveralSeeds) {
    for (unsigned seed : {2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        Options o;
        o.seed = seed;
        o.untilRound = 4;
        const GameRun run = PlayFrames(o);
        std::printf("seed %u: round %d after %d frames, %d clears, %d misses, %d throws, score %d\n", seed, g_Round,
                    run.frames, run.clears, run.misses, run.throws, g_Score);
        EXPECT_FALSE(run.gameOver);
        // Tells a run that reached round 4 from one that merely used up maxFrames.
        EXPECT_EQ(g_FrameNo, SCENE_PLAY);
        EXPECT_GE(g_Round, 4);
        // The round number can also rise without a clear, by the title's up key or a skipped
        // board, so the clears are checked separately. Misses are allowed as long as the game is
        // not over.
        EXPECT_GE(run.clears, 3);
    }
}

TEST_F(Play, GoldenTraceOfOneSeededGame) {
    Options o;
    o.seed = 20250;
    o.traceUntil = 6000;
    const GameRun run = PlayFrames(o);
    // A game that ends early yields a shorter trace; stopping here reports that instead of a long
    // list of differing hashes.
    ASSERT_EQ(run.trace.size(), 101u);
    // Recorded once from this implementation; any change of behaviour shows here.
    const std::vector<std::uint64_t> golden = {
        0x3217b86fc267af62ull, 0x14d3a88acbfc5d7eull, 0x18d2877023e06bddull, 0x9caa586305ed1753ull,
        0xa24a67cb4378b4d4ull, 0x9bf5baa6bcf65524ull, 0x27c018601fb46a2eull, 0xd9723b8ef2ec08deull,
        0x0fae79153b9cec50ull, 0x59edc850abb0d69full, 0xde15c802aaf4a90eull, 0x89b0ec539274782bull,
        0xfdfd57781dbaeb93ull, 0x9157386a6b842ce9ull, 0x9f194b04e374819full, 0x2917b0243131abbcull,
        0x637cab9d2c4b8c1full, 0xd87ae4613e26e2d9ull, 0xa0635d079da6e1deull, 0x2a37a7889d1eb4b0ull,
        0xd900426b93184cd9ull, 0xc1700812e8760c5full, 0x4453e19ec7cf9f85ull, 0xc68d0037917be9a1ull,
        0x794c2e0e77259535ull, 0xad480a3310e39c83ull, 0xe3faa50e602c5cbfull, 0x0ebe00a1932e6369ull,
        0x8787d22b1e67460aull, 0x10a97aae1b6fe3e0ull, 0x1bfb0947a38c3ea5ull, 0x64d17dce17ad74c0ull,
        0x0faf62970cf2e7d5ull, 0xe7e6eaf464457e34ull, 0x83a90cd082b0acabull, 0xffce19b931a481f2ull,
        0xd247478bdfac566cull, 0x12a86494fce461d7ull, 0xeaf3fdfb32795434ull, 0x6e24c8aa09c60f55ull,
        0x97f0fbd4c7d781a1ull, 0xb751c2ad3f20c2ebull, 0xcc393fa11e1593adull, 0x4f1187f10f22519full,
        0x3dfa861c2ac6759dull, 0xb465db8c11a56b7cull, 0x26c2fbbbefbaf612ull, 0x143185403a67f6feull,
        0xe1dcd4b73bb2646eull, 0x2272c171b8aaee1aull, 0xdb6034e4b7014799ull, 0xb1dac4b5010f0a6eull,
        0x37d388135d3cfee1ull, 0xed8c091467d512c4ull, 0x84fe30bea512b3a2ull, 0x1e2317f405dee227ull,
        0x943f08c4b33ef88eull, 0x550100d6ab2bf1c9ull, 0xe735a289be23d6fdull, 0xb75cba1270ede2b0ull,
        0x6243cb90feefdb1dull, 0xfc907e0eb88d7412ull, 0x0066552b92038413ull, 0x12bc3ac3209c8081ull,
        0xd52dab14fa9598f2ull, 0x86c8f4cd0d5b4eb5ull, 0x3019cfd32972a7c4ull, 0xc4f36b0a6e6f3dfbull,
        0x5db4e39089bcf6f0ull, 0x5cb9b5926391a4bbull, 0xe8e01694112e5585ull, 0x8caa22f9798a3162ull,
        0x028baf8bbce1b204ull, 0xa750ee504217f423ull, 0xe2cd7203f56ffcd8ull, 0x6ef274bdb924813cull,
        0x6f960e33ad767d3cull, 0x05f5bce72be8ef31ull, 0xb9dc9cb45a4dfbcbull, 0xdd292f83857d72f8ull,
        0xdc778c3994b2e70dull, 0x545e0a4104b3b585ull, 0x4497dd859ebb80f7ull, 0x8d68d2626c8ebd3eull,
        0xe8667527a2c87c4aull, 0x21105600c4aa7a76ull, 0xd33459d65c14a315ull, 0xe2eb1b761e68c032ull,
        0xc4f7460fbc8d3bc6ull, 0x6a88da88869ceb6aull, 0x6b89054a6eee588cull, 0xf1703a77a2aa4442ull,
        0xc780fe6faaf64f68ull, 0xeaf8e31afe46a5d3ull, 0x03829880b664f6d5ull, 0x83977b519f7a25bdull,
        0x2158fc89ea97fcfeull, 0x9a6387803a2d11a0ull, 0xacf9583ed1fa96d5ull, 0xc5922b820537a72bull,
        0xc9f93af5914a34fdull};
    // The first differing entry narrows down a change: if entry i is the first to differ, the
    // state parted after the sample at frame 60 * (i - 1) and by frame 60 * i. For i = 5 that is
    // between 240 and 300.
    EXPECT_EQ(run.trace, golden);
}

TEST_F(Play, ProgramShowsTheTitleAndPlayPicturesForAFixedSeed) {
    // Both stay 0 if the run ends before their frames, and the comparisons below then fail.
    std::uint64_t title = 0, play = 0;
    Options o;
    o.seed = 7;
    o.maxFrames = 400;
    o.atFrame = [&](int frame) {
        // Before frame n runs the last picture is frame n - 1's: the title
        // with its prompt, then the board a few steps into play.
        if (frame == 45) title = HashLastFrame();
        if (frame == 400) play = HashLastFrame();
    };
    const GameRun run = PlayProgram(o);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(title, 0x0b1b1dabec0568cdull);
    EXPECT_EQ(play, 0xfaf697f4592ebd15ull);
}

}  // namespace
