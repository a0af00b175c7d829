// The play frame: the timer, the quit key, the camera, the round start and
// what the set-up builds from the unseeded generator.
#include "play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "balls.h"
#include "decorations.h"
#include "effects.h"
#include "game_driver.h"
#include "game_fixture.h"
#include "game_setup.h"
#include "game_state.h"
#include "play_data.h"
#include "player.h"
#include "scenes.h"
#include "stage.h"
#include "transitions.h"
#include "world_view.h"

namespace {

// Exercises the play frame through the game's globals. A test puts the game into a state with
// EnterRound, SetScene or direct writes, then either runs whole frames with Frames and presses
// keys with Key, or calls a single step such as MoveCamera or CountFrame. It then reads the
// outcome back from the same globals. That state carries over between table rows, so each row
// writes the globals it depends on and enters its round again before anything is checked.
constexpr std::uint8_t VK_Q = 0x51;

class PlayTest : public GameTest {
protected:
    // The time shown after each tick, until the time-out or n ticks.
    static std::vector<int> Ticks(int n) {
        // Times are handled as whole tenths, so 119 s and 9 tenths is 1199 and one tick down
        // lowers the number by one.
        std::vector<int> shown;
        int last = g_TimeSeconds * 10 + g_TimeTenths;
        // A tick takes six frames. The six extra frames cover a start at any point within a tick,
        // and the bound ends the loop even if the timer stands still. A running transition ends it
        // too, after the time shown in that frame has been recorded.
        for (int f = 0; f < 6 * n + 6 && static_cast<int>(shown.size()) < n && !g_bTransitionActive; ++f) {
            Frames(1);
            const int now = g_TimeSeconds * 10 + g_TimeTenths;
            if (now != last) shown.push_back(now);
            last = now;
        }
        return shown;
    }
};

TEST_F(PlayTest, TheTimerCountsTenthsEverySixFramesAndTimesOutAfterOne) {
    EnterRound(1);
    EXPECT_EQ(Ticks(3), (std::vector<int>{1199, 1198, 1197}));
    // Starts at 12 tenths: two ordinary ticks give 11 and 10, and the third drops straight to 0
    // and starts the time-out.
    g_TimeSeconds = 1;
    g_TimeTenths = 2;
    EXPECT_EQ(Ticks(3), (std::vector<int>{11, 10, 0}));  // 0.9 .. 0.1 are never shown
    EXPECT_TRUE(g_bTransitionActive);
    EXPECT_EQ(g_TransitionMessage, MSG_TIME_OVER);
}

TEST_F(PlayTest, TheTimerStandsWhileATransitionRuns) {
    // Through the wipe from the dial into the round (the ROUNDSTART wipe) ...
    SetScene(SCENE_ROUND_SELECT);
    g_Lives = 2;
    StartTransition(SCENE_PLAY, MSG_NONE);
    while (g_bTransitionActive) Frames(1);
    EXPECT_EQ(g_TimeSeconds * 10 + g_TimeTenths, 1200);
    // ... and any other.
    StartTransition(SCENE_PLAY, MSG_MISSED);
    // A running timer would lose at least 16 tenths in 100 frames, so an unchanged 1200 shows that
    // it stood still.
    Frames(100);
    EXPECT_EQ(g_TimeSeconds * 10 + g_TimeTenths, 1200);
}

TEST_F(PlayTest, QuitNeedsNoTransitionRunning) {
    EnterRound(1);
    Frames(10);
    StartTransition(SCENE_PLAY, MSG_MISSED);
    Frames(5);
    Key(VK_Q, true);
    Frames(5);
    Key(VK_Q, false);
    EXPECT_EQ(g_TransitionMessage, MSG_MISSED);
    EXPECT_EQ(g_CurrentMusic, 1);

    // The same key without a transition does quit, which shows that the first half was refused
    // because of the transition and not because the key went unnoticed.
    EnterRound(1);
    Key(VK_Q, true);
    Frames(1);
    Key(VK_Q, false);
    EXPECT_EQ(g_TransitionMessage, MSG_QUIT);
    EXPECT_EQ(g_TransitionScene, SCENE_ROUND_SELECT);
    EXPECT_EQ(g_CurrentMusic, 99);
}

TEST_F(PlayTest, TheCameraCoversAQuarterOfTheWayEachFrame) {
    EnterRound(1);
    Frames(20);  // settled on the hero
    // The camera aims 400 left of the hero, so this leaves a gap of 100. A quarter of it is 25,
    // then 75 / 4 = 18.75, then 56.25 / 4 = 14.0625. MoveCamera is called without a frame so that
    // the hero, and with him the goal, stays put.
    g_CameraPos.x = g_Balls[PLAYER_BALL].position.x - 400 - 100;
    const double steps[] = {25, 18.75, 14.0625};
    for (double step : steps) {
        const double before = g_CameraPos.x;
        MoveCamera();
        EXPECT_NEAR(g_CameraPos.x - before, step, 1e-9);
        EXPECT_EQ(g_CameraPixel.x, static_cast<int>(g_CameraPos.x));
    }
}

TEST_F(PlayTest, ARoundStartsWithItsRecordsOrNineHundredNinetyNineSeconds) {
    const struct {
        int storedTenths, storedTotal;
        int seconds, tenths;
    } cases[] = {{0, 0, 999, 9}, {873, 14930, 87, 3}, {5, 10, 0, 5}};
    // Best times are stored in tenths: 873 reads as 87 s and 3 tenths. A stored 0 means no time
    // yet and shows as 999.9, while a total of 0 is shown as it is.
    for (const auto& c : cases) {
        g_PlayData[7] = c.storedTotal;
        g_PlayData[PLAY_DATA_TIME + 7] = c.storedTenths;
        EnterRound(7);
        EXPECT_EQ(g_RecordSeconds, c.seconds);
        EXPECT_EQ(g_RecordTenths, c.tenths);
        EXPECT_EQ(g_RecordTotal, c.storedTotal);
        EXPECT_EQ(g_TimeSeconds, 120);
        EXPECT_EQ(g_TimeTenths, 0);
        EXPECT_EQ(g_BannerKind, BANNER_ROUND_START);
        EXPECT_EQ(g_BannerTimer, 200);
    }
}

TEST_F(PlayTest, ThemeMusicPlaysOnAcrossRoundsOfOneThemeAndAfterGameOver) {
    const struct {
        int musicBefore, round, musicAfter;
    } cases[] = {
        {99, 1, 1},               // from silence
        {1, 4, 1},                // round 3 -> 4, the same theme: no restart
        {1, 5, 2},                // another theme
        {SOUND_GAME_OVER, 9, 3},  // after the game-over tune
        {3, 13, 1},
    };
    // The current music is set by hand before each round, so no row depends on the one before.
    for (const auto& c : cases) {
        g_CurrentMusic = c.musicBefore;
        EnterRound(c.round);
        EXPECT_EQ(g_CurrentMusic, c.musicAfter) << c.round;
    }
}

TEST_F(PlayTest, TheFrameLineIsTheSameInEveryRunAndLiesInItsBand) {
    Vec3 first[2][BORDER_ACROSS][2];
    // Copies the array as one flat run of 2 * BORDER_ACROSS * 2 points, because Restart builds the
    // line anew in place.
    std::copy(&g_BorderHorizontal[0][0][0], &g_BorderHorizontal[0][0][0] + 2 * BORDER_ACROSS * 2, &first[0][0][0]);
    Restart();
    EXPECT_TRUE(std::equal(&first[0][0][0], &first[0][0][0] + 2 * BORDER_ACROSS * 2, &g_BorderHorizontal[0][0][0],
                           [](const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y; }));
    for (int k = 0; k < BORDER_ACROSS; ++k) {
        EXPECT_GE(g_BorderHorizontal[0][k][0].y, 18);
        EXPECT_LE(g_BorderHorizontal[0][k][1].y, 30);
        EXPECT_GE(g_BorderHorizontal[1][k][0].y, 570);
        EXPECT_LE(g_BorderHorizontal[1][k][1].y, 582);
    }
    for (int k = 0; k < BORDER_DOWN; ++k) {
        EXPECT_EQ(g_BorderVertical[0][k][0].y, 16 + 96 * k);
        EXPECT_GE(g_BorderVertical[1][k][1].x, 770);
    }
}

TEST_F(PlayTest, BlobsSpreadOverThreeTimesTheStageOfAtLeastThirtyTwoCells) {
    const struct {
        int round;
        int halfX, halfY;  // blob centres lie in -half .. half - 1
    } cases[] = {{1, 48 * 32, 48 * 32}, {6, 48 * 51, 48 * 53}, {4, 48 * 32, 48 * 32}};
    // Half of three times a stage side at 32 px a cell is 48 px per cell: 32 cells give 1536.
    // Smaller stages count as 32 cells.
    for (const auto& c : cases) {
        EnterRound(c.round);
        int used = 0, minX = 1 << 30, maxX = -(1 << 30), maxY = -(1 << 30);
        for (const Decoration& d : g_Decorations) {
            if (d.state == 0) continue;
            ++used;
            minX = std::min(minX, static_cast<int>(d.centre.x));
            maxX = std::max(maxX, static_cast<int>(d.centre.x));
            maxY = std::max(maxY, static_cast<int>(d.centre.y));
            // Vertex 0 is the centre and vertex 33 repeats vertex 1, which closes the ring.
            EXPECT_EQ(d.vertices[33].x, d.vertices[1].x);
            EXPECT_EQ(d.vertices[0].x, static_cast<float>(d.centre.x));
        }
        EXPECT_EQ(used, 99);
        EXPECT_EQ(g_Decorations[0].state, 0);
        EXPECT_GE(minX, -c.halfX);
        EXPECT_LT(maxX, c.halfX);
        EXPECT_LT(maxY, c.halfY);
        EXPECT_GT(maxX, c.halfX / 2);  // and they do reach out that far
    }
}

TEST_F(PlayTest, CountersWrapAsTwosComplement) {
    g_FrameCount = 2147483647;
    g_SceneFrame = -1;
    CountFrame();
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. Adding
    // one to the highest signed value is undefined in C++, so CountFrame must not rely on a plain
    // signed increment.
    EXPECT_EQ(g_FrameCount, -2147483647 - 1);
    EXPECT_EQ(g_SceneFrame, 0);
}

}  // namespace
