// Whole games through the real shell on the headless backend: the bot plays
// from boot to game over through the key flags; a golden trace and two
// picture hashes pin the behaviour down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bot.h"
#include "headless_play.h"
#include "kappelo.h"

namespace {

// ---------------------------------------------------------------- state hash
std::uint64_t HashGameState() {
    Fnv f;
    const int subState = g_SubState, nextIsBomb = g_NextIsBomb, queueAdvance = g_QueueAdvance;
    const int values[] = {g_FrameNo,      subState,     g_FrameCount, g_SceneFrame,   g_Curtain,
                          g_CurtainPhase, g_QueueTimer, g_Score,      g_HighScore,    g_Level,
                          g_CursorX,      g_CursorY,    g_LastX,      g_LastY,        g_LevelCounter,
                          g_PendingScore, nextIsBomb,   queueAdvance, g_CursorRepeat, g_LastMoveDir};
    for (int v : values) f.Add(v);
    f.Add(g_BallMap);
    f.Add(g_ClearCountdown);
    f.Add(g_OpenMap);
    for (const QueueBall& b : g_Queue)
        for (int v : {b.state, b.x, b.y, b.height, b.step, b.index, b.colour}) f.Add(v);
    for (const Particle& p : g_Particles) {
        if (p.kind == PK_FREE) continue;
        f.Add(p.kind);
        for (double v : {p.x, p.y, p.z, p.vx, p.vy, p.vz, p.spin}) f.Add(v);
        for (int v : {p.frame, p.life, p.value}) f.Add(v);
    }
    for (const ScorePopup& p : g_Popups)
        if (p.state)
            for (int v : {p.x, p.y, p.digits, p.value, p.counter}) f.Add(v);
    return f.h;
}

// ---------------------------------------------------------------- running the program
struct GameRun {
    int exitCode = -1;
    int frames = 0;
    int score = 0;
    int clearings = 0;
    int bombsQueued = 0;      // balls of colour 4 that entered the queue
    int bombsLanded = 0;      // ... and that landed
    int bombsBurst = 0;       // ... still queued when the game ended (the queue bursts)
    int bombsWaiting = 0;     // ... still queued or flying when the run ended
    int badBombLandings = 0;  // landings that left the ball or a closed cell around them
    bool finished = false;
    std::vector<std::uint64_t> trace;  // state hash every 60 frames
};

struct Options {
    unsigned seed = 1;
    int crashAfter = 1 << 30;  // frame from which the bot steers into a ball
    int maxFrames = 60000;
    int traceUntil = 0;                      // record the trace up to this frame
    int enterFrom = 0;                       // the bot leaves Enter alone before this frame
    std::function<void(int frame)> atFrame;  // called before frame n runs
};

// The player's side of one frame: watches the game and holds keys.
class Player {
public:
    explicit Player(const Options& o) : o_(o) {}

    // Before the frame g_FrameCount runs; false once the game is over.
    bool Step(GameRun& run) {
        const int frame = g_FrameCount;
        if (o_.traceUntil && frame % 60 == 0 && frame <= o_.traceUntil &&
            static_cast<int>(run.trace.size()) == frame / 60)
            run.trace.push_back(HashGameState());
        if ((g_FrameNo & 0xFF) == SCENE_GAME) {
            if (g_SubState == SUB_CLEARING && lastSub_ != SUB_CLEARING) ++run.clearings;
            lastSub_ = g_SubState;
        }
        WatchBombs(run);
        if (o_.atFrame) o_.atFrame(frame);
        if (BotGameFinished() || frame >= o_.maxFrames) {
            for (const int state : slotState_) run.bombsWaiting += state != QB_FREE;
            run.finished = BotGameFinished();
            run.frames = frame;
            run.score = g_Score;
            return false;
        }
        BotKeys keys = DecideBotKeys(frame >= o_.crashAfter);
        if (frame < o_.enterFrom) keys.enter = false;
        keys_.Hold(keys);
        return true;
    }

private:
    // Follows every bomb from the queue to its landing: a slot that takes
    // colour 4 in the queue is a new bomb; when it is freed after flying, it
    // has landed on (g_LastX, g_LastY), where the ball is gone and the 5 x 5
    // cells around (those on the board) are open; freed while queued, the
    // game over burst it.
    void WatchBombs(GameRun& run) {
        for (int i = 0; i < QUEUE_SLOTS; ++i) {
            const QueueBall& b = g_Queue[i];
            const bool bomb = b.state != QB_FREE && b.colour == COLOUR_BOMB;
            const int before = slotState_[i];
            const bool stillFlying = bomb && b.state == QB_FLYING;
            if (before == QB_FLYING && !stillFlying) {
                ++run.bombsLanded;
                if (!OpenedAround(g_LastX, g_LastY)) ++run.badBombLandings;
            }
            if (before == QB_QUEUED && !bomb) ++run.bombsBurst;
            // A new bomb, possibly in the slot that a landing freed this frame.
            if (bomb && b.state == QB_QUEUED && before != QB_QUEUED) ++run.bombsQueued;
            slotState_[i] = bomb ? b.state : QB_FREE;
        }
    }
    static bool OpenedAround(int cx, int cy) {
        if (g_BallMap[cx][cy] != 0) return false;
        for (int x = cx - 2; x <= cx + 2; ++x)
            for (int y = cy - 2; y <= cy + 2; ++y)
                if (x >= 0 && x < g_BoardWidth && y >= 0 && y < g_BoardHeight && g_OpenMap[x][y] == 0) return false;
        return true;
    }
    const Options& o_;
    HeldKeys keys_;
    int lastSub_ = -1;
    int slotState_[QUEUE_SLOTS] = {};  // state of each slot while it holds a bomb, else free
};

class Play : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = std::make_unique<RunFolder>("kappelo_play", KAPPELO_DATA_DIR); }
    static void TearDownTestSuite() { folder_.reset(); }
    void SetUp() override { std::filesystem::remove("high_score.txt"); }

    // The game's frames one after another, input through the key flags.
    static GameRun PlayFrames(const Options& o) {
        GameRun run;
        Player player(o);
        ::PlayFrames(KappeloGame(), o.seed, [&](int) { return player.Step(run); });
        run.exitCode = 0;
        return run;
    }

    // The whole program on the headless backend; the game ends by Escape.
    static GameRun PlayProgram(const Options& o) {
        GameRun run;
        Player player(o);
        run.exitCode = ::PlayProgram(KappeloGame(), o.seed, [&](int) { return player.Step(run); });
        return run;
    }

    static inline std::unique_ptr<RunFolder> folder_;
};

TEST_F(Play, BotPlaysFromBootToGameOverForSeveralSeeds) {
    int totalClearings = 0, best = 0, bombsLanded = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Options o;
        o.seed = seed;
        o.crashAfter = 6000;
        const GameRun run = PlayFrames(o);
        EXPECT_TRUE(run.finished) << "no game over by frame " << run.frames;
        EXPECT_EQ(run.score >= 100, run.clearings > 0);
        // Every clearing brings exactly one bomb into the queue, and every
        // bomb that the game over did not burst landed and opened room.
        EXPECT_EQ(run.bombsQueued, run.clearings);
        EXPECT_EQ(run.bombsLanded + run.bombsBurst + run.bombsWaiting, run.bombsQueued);
        EXPECT_EQ(run.badBombLandings, 0);
        bombsLanded += run.bombsLanded;
        totalClearings += run.clearings;
        best = std::max(best, run.score);
        std::printf("seed %u: %d frames, score %d, %d clearings\n", seed, run.frames, run.score, run.clearings);
    }
    EXPECT_GT(totalClearings, 8);  // the bot really makes lines
    EXPECT_GT(bombsLanded, 4);     // and the bombs open room
    // The best score of the four games was kept on disk.
    EXPECT_EQ(ReadHighScore(), best);
}

TEST_F(Play, GoldenTraceOfOneSeededGame) {
    Options o;
    o.seed = 20250;
    o.crashAfter = 4000;
    o.traceUntil = 6000;
    const GameRun run = PlayFrames(o);
    EXPECT_TRUE(run.finished);
    // Recorded from this implementation; any change of behaviour shows here.
    // Re-recorded when the refill came to draw a colour for a bomb too.
    const std::vector<std::uint64_t> golden = {
        0x067833dc2db1fda3ull, 0x1a50fc4a5da6d7f7ull, 0x7d0a056e3c386cc7ull, 0x2928eca8b1137382ull,
        0x7ee9c66e4dc09456ull, 0xb0a52330a3386e5full, 0xc5bcf069171dd0bfull, 0x7a190a8d73d82c23ull,
        0xa89ebd8afd3cae2full, 0x4e047aa2854105acull, 0x6c2eb2bddbc1f057ull, 0x466525143b648aedull,
        0x18016721f466b0f6ull, 0x5eca19e7e62450d2ull, 0x49b7bf9fc6f8e410ull, 0x90e083c5d1b948b9ull,
        0xd40d6dca959c3a65ull, 0x748a31f662bbc34aull, 0x0a384df8634380d8ull, 0x03bcfffc64b3a4ceull,
        0x348d0eac806438c2ull, 0x8e5d029016456887ull, 0x0f2defb2077ad7d1ull, 0xef432d5b01e5eb8dull,
        0xe9e7e048bfe50a21ull, 0xfb7784fd80f1be28ull, 0x894a155c57ba81feull, 0x19a0a8bc441e328cull,
        0x06b47e0204a3f509ull, 0x3dbd931ca687ae4aull, 0x572924e976ee25faull, 0xc2e41814a68ba895ull,
        0xa5a8059bee584ab3ull, 0x151f1aca5e7a33f6ull, 0xb1042d7f0b3f6351ull, 0xa34c7c92e6e63f99ull,
        0x08ccdd98ad95fa0bull, 0x087c50c5841d6acdull, 0x30ff79807633895aull, 0x68b80fca4fb075efull,
        0xe8f22ab0ecf75737ull, 0xadb506e56b83ab86ull, 0xaa160010a7361664ull, 0xe6e502e4fe756d4dull,
        0x2a18c24d87beb089ull, 0xf88872f983acc2f0ull, 0x7386865e75384666ull, 0x1f04326cc8072361ull,
        0x35799f3dbc5390aeull, 0x903bc4c21f984920ull, 0xd1e677cdff540281ull, 0x187dce9da0ec563full,
        0x70a4c321dbb48cdaull, 0xac2faf6ed7061204ull, 0xe86a3218475a9a8full, 0x17e063c1101c90b9ull,
        0x76fcaceb385e638aull, 0x626b7f149eafc135ull, 0x9c07569d3146f363ull, 0xe264e186a4874393ull,
        0x14d94a84a5ef95e9ull, 0xd41bca5a867f4085ull, 0x486d6929eeca47d5ull, 0x1f0ef8d422cc05beull,
        0x8443613644b60fe3ull, 0x70724fe39d1f78c6ull, 0xc62298259fb2db1full, 0xb445ed78aafa0dd2ull,
        0x48a2b27b667399b8ull, 0x8884b7511d557d1dull, 0xb99c7dae8f3fdc46ull, 0x3c55998c3cd8909full,
        0xbcdf79197da6d3ccull};
    EXPECT_EQ(run.trace, golden);
}

TEST_F(Play, ProgramShowsTheTitleAndPlayPicturesForAFixedSeed) {
    std::uint64_t title = 0, play = 0;
    Options o;
    o.seed = 7;
    o.enterFrom = 171;
    o.maxFrames = 480;
    o.atFrame = [&](int frame) {
        // Before frame n runs the last picture is frame n - 1's: the whole
        // logo with its prompt, then the board a few landings into play.
        if (frame == 171) title = HashLastFrame();
        if (frame == 480) play = HashLastFrame();
    };
    const GameRun run = PlayProgram(o);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(title, 0xaf0032a4b6a6bd13ull);
    EXPECT_EQ(play, 0x40a5cd61e3398465ull);
}

}  // namespace
