// Whole games through the real shell on the headless backend: the bot plays
// from boot to game over through the key flags; a golden trace and two
// picture hashes pin the behaviour down.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bot.h"
#include "kappelo.h"
#include "platform/headless.h"
#include "platform/headless_video2d.h"
#include "platform/input.h"
#include "shell2d.h"

namespace {

// ---------------------------------------------------------------- state hash
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

std::uint64_t HashGameState() {
    Fnv f;
    for (int v : {g_FrameNo, static_cast<int>(g_SubState), g_FrameCount, g_SceneFrame, g_Curtain, g_CurtainPhase,
                  g_QueueTimer, g_Score, g_HighScore, g_Level, g_CursorX, g_CursorY, g_LastX, g_LastY, g_LevelCounter,
                  g_PendingScore, static_cast<int>(g_NextIsBomb), static_cast<int>(g_QueueAdvance), g_CursorRepeat,
                  g_LastMoveDir})
        f.Add(v);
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

std::uint64_t HashLastFrame() {
    const auto& frame = plat::headless::LastFrame2D();
    Fnv f;
    f.Bytes(frame.rgba.data(), frame.rgba.size());
    return f.h;
}

// ---------------------------------------------------------------- running the program
struct GameRun {
    int exitCode = -1;
    int frames = 0;
    int score = 0;
    int clearings = 0;
    int bombs = 0;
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
            if (g_SubState == SUB_PLAY && lastSub_ == SUB_CLEARING) ++run.bombs;
            lastSub_ = g_SubState;
        }
        if (o_.atFrame) o_.atFrame(frame);
        if (BotGameFinished() || frame >= o_.maxFrames) {
            run.finished = BotGameFinished();
            run.frames = frame;
            run.score = g_Score;
            return false;
        }
        BotKeys keys = DecideBotKeys(frame >= o_.crashAfter);
        if (frame < o_.enterFrom) keys.enter = false;
        Apply(plat::VK_LEFT, keys.left, held_.left);
        Apply(plat::VK_UP, keys.up, held_.up);
        Apply(plat::VK_RIGHT, keys.right, held_.right);
        Apply(plat::VK_DOWN, keys.down, held_.down);
        Apply(plat::VK_RETURN, keys.enter, held_.enter);
        held_ = keys;
        return true;
    }

private:
    static void Apply(std::uint8_t vk, bool now, bool before) {
        if (now != before) plat::headless::SetKey(vk, now, false);
    }
    const Options& o_;
    BotKeys held_;
    int lastSub_ = -1;
};

class Play : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("kappelo_play_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::create_directory_symlink(KAPPELO_DATA_DIR, dir_ / "data");
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    static void TearDownTestSuite() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    void SetUp() override { std::filesystem::remove("high_score.txt"); }

    // The game's frames one after another, input through the key flags, with
    // no window: drawing does nothing, so a long game runs fast.
    static GameRun PlayFrames(const Options& o) {
        plat::headless::Reset();
        InitGameData();
        plat::srand(o.seed);
        GameRun run;
        Player player(o);
        while (player.Step(run)) GameFrame(nullptr);
        run.exitCode = 0;
        return run;
    }

    // The whole program: WinMain with its window, video and sound on the
    // headless backend; the game ends by Escape.
    static GameRun PlayProgram(const Options& o) {
        static char name[] = "kappelo";
        static char* argv[] = {name, nullptr};
        plat::headless::Reset();
        GameRun run;
        Player player(o);
        bool first = true, escaped = false;
        plat::headless::SetIdleHook([&] {
            if (first) plat::srand(o.seed);  // in place of the start-up's calendar seed
            first = false;
            if (!escaped && !player.Step(run)) {
                plat::headless::SetKey(plat::VK_ESCAPE, true);
                escaped = true;
            }
        });
        run.exitCode = Shell2DMain(KappeloGame(), 1, argv);
        plat::headless::SetIdleHook(nullptr);
        return run;
    }

    static inline std::filesystem::path dir_, old_;
};

TEST_F(Play, BotPlaysFromBootToGameOverForSeveralSeeds) {
    int totalClearings = 0, best = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Options o;
        o.seed = seed;
        o.crashAfter = 6000;
        const GameRun run = PlayFrames(o);
        EXPECT_TRUE(run.finished) << "no game over by frame " << run.frames;
        EXPECT_EQ(run.score >= 100, run.clearings > 0);
        EXPECT_EQ(run.bombs, run.clearings);
        totalClearings += run.clearings;
        best = std::max(best, run.score);
        std::printf("seed %u: %d frames, score %d, %d clearings\n", seed, run.frames, run.score, run.clearings);
    }
    EXPECT_GT(totalClearings, 8);  // the bot really makes lines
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
    // Recorded once from this implementation; any change of behaviour shows here.
    const std::vector<std::uint64_t> golden = {
        0x067833dc2db1fda3ull, 0x1a50fc4a5da6d7f7ull, 0x7d0a056e3c386cc7ull,
        0x2928eca8b1137382ull, 0x7ee9c66e4dc09456ull, 0xb0a52330a3386e5full,
        0xc5bcf069171dd0bfull, 0x7a190a8d73d82c23ull, 0xa89ebd8afd3cae2full,
        0x4e047aa2854105acull, 0x6c2eb2bddbc1f057ull, 0x466525143b648aedull,
        0x18016721f466b0f6ull, 0x5eca19e7e62450d2ull, 0x49b7bf9fc6f8e410ull,
        0x90e083c5d1b948b9ull, 0xd40d6dca959c3a65ull, 0x748a31f662bbc34aull,
        0x0a384df8634380d8ull, 0x03bcfffc64b3a4ceull, 0x348d0eac806438c2ull,
        0x8e5d029016456887ull, 0xa38dec6aa80d1c1aull, 0x0f7dceb339680006ull,
        0xced008f91d4478c4ull, 0x498d38567dfdb6e0ull, 0x7737376ca703e4d9ull,
        0x964069e86ec23c65ull, 0xf43e6dd42af75d4eull, 0x96e8d2b8c893083full,
        0x087bf3a20397c282ull, 0xbc0e672792eb8669ull, 0x077222dbe9a258b0ull,
        0xeed86585abb51205ull, 0xe7e1f562c8c45bf4ull, 0xa4fdc701bd6c2702ull,
        0x1e7c750ee298a1b7ull, 0x5ee48875f5c888a2ull, 0x4fb85c9c854604b5ull,
        0x0fed338565d3e143ull, 0x6f3b7de3c8f686d8ull, 0x101ff0a04216c5aaull,
        0xb0fcabb1e25a59aaull, 0xc4e29d47cc997b50ull, 0x742d026302c62e86ull,
        0x54038482c247b7c0ull, 0xad28da1bb947dcf2ull, 0x127839851c9a006full,
        0x31cac8be42db8a38ull, 0x9cafa76a34001555ull, 0xfc63471874431c91ull,
        0xdc5c7de619a39ee4ull, 0x0a8cf576702a8098ull, 0x5b26daf990f831a6ull,
        0xe58de7505182816cull, 0x04c3ef732796b2fdull, 0x4a622052031f0c2bull,
        0x790938a9e5a5aed4ull, 0x721e3fe94894fac9ull, 0xf9041a7e4113b3bbull,
        0x1923493b7bfc4116ull, 0x72ddfc697d9c0901ull, 0xbef3e77a9625ae3eull,
        0x3fb5b95133aaa6fcull, 0x86d958ec7bf53f0full, 0x8760b59690c571fbull,
        0xd1c6767e332bcd7aull, 0x8fb161d186a167d7ull, 0xcbc0418f0c27192dull,
        0x13b33ebc0acf1912ull, 0x2caa6278bde3139eull, 0xe61eb4f08e98d3b5ull,
        0xfa21014e45b81a6aull
    };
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
