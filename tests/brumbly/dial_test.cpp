// The round-select dial: the round in the window, drags, key steps, locked
// rounds and the start button.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "game_state.h"
#include "play_data.h"
#include "player.h"
#include "round_select.h"
#include "transitions.h"

namespace {

// Plays the round-select scene through whole frames of pointer and key input and checks which
// round ends up chosen and whether play begins. SetUp runs the game from its start to the dial; a
// test then picks a round with SetRound, feeds frames and reads g_Round or Started. A start shows
// first as a running transition toward the play scene, so tests that try several starts clear that
// flag before the next one. A click needs a frame with the button up before the press.
constexpr std::uint8_t VK_SPACE = 0x20, VK_Z = 0x5A, VK_LEFT = 0x25, VK_RIGHT = 0x27;

class DialTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // These frames must come first: the loop below would end at once if no transition had
        // begun yet.
        Frames(10);  // the splash, then the wipe toward the dial
        while (g_bTransitionActive) Frames(1);
        ASSERT_EQ(g_Scene, SCENE_ROUND_SELECT);
    }
    // The pointer at `radius` from the centre in the direction whose pointer angle is a.
    static int X(double a, double radius = 150) { return 400 + static_cast<int>(std::lround(radius * std::sin(a))); }
    // Angle 0 points straight down from the centre (400, 300), to (400, 450), and a quarter turn
    // points right, to (550, 300), so growing angles run counterclockwise on the screen.
    static int Y(double a, double radius = 150) { return 300 + static_cast<int>(std::lround(radius * std::cos(a))); }
    static bool Started() { return g_bTransitionActive && g_TransitionScene == SCENE_PLAY; }
};

TEST_F(DialTest, AfterStartUpOnlyRoundOneIsOpenAndAClickStartsIt) {
    EXPECT_EQ(g_Round, 1);
    EXPECT_EQ(g_PlayData[PLAY_DATA_UNLOCKED], 1);
    Frames(1, 400, 300, true);
    ASSERT_TRUE(Started());
    // The lives are set when the start is accepted, while the dial is still the current scene.
    EXPECT_EQ(g_Lives, 2);
    while (g_bTransitionActive) Frames(1);
    EXPECT_EQ(g_Scene, SCENE_PLAY);
    EXPECT_EQ(g_Round, 1);
}

TEST_F(DialTest, KeysStepOnceEveryTenFramesAndWrap) {
    SetRound(23);
    Key(VK_RIGHT, true);
    int steps[4] = {0, 0, 0, 0}, at = 0;
    for (int f = 0; f < 40 && at < 4; ++f) {
        const int before = g_Round;
        Frames(1);
        if (g_Round != before) steps[at++] = f;
    }
    Key(VK_RIGHT, false);
    EXPECT_EQ(steps[1] - steps[0], 10);
    EXPECT_EQ(steps[2] - steps[1], 10);
    EXPECT_EQ(g_Round, (23 + at - 1) % 24 + 1);  // 24, then 1, 2, ...
    Key(VK_LEFT, true);
    // The loop above ends right after its fourth step, so 12 frames hold a single ten-frame beat:
    // from 3 back to 2.
    Frames(12);
    Key(VK_LEFT, false);
    EXPECT_EQ(g_Round, (23 + at - 2) % 24 + 1);
}

// The 24 numbers stand 15 degrees apart, so 90 degrees pass six of them. A positive turn counts
// down and wraps: 3 - 6 + 24 = 21.
TEST_F(DialTest, AQuarterTurnDragMovesSixNumbersPastTheWindow) {
    const struct {
        double turn;
        int from, to;
    } cases[] = {{3.141592653589793 / 2, 10, 4}, {-3.141592653589793 / 2, 10, 16}, {3.141592653589793 / 2, 3, 21}};
    for (const auto& c : cases) {
        SetRound(c.from);
        Frames(1);
        EXPECT_EQ(g_Round, c.from);
        // Turns 3 degrees a frame, starting with a press at angle 0, which lies outside the start
        // box.
        for (int s = 0; s <= 30; ++s) {
            const double a = c.turn * s / 30;
            Frames(1, X(a), Y(a), true);
        }
        Frames(1, X(c.turn), Y(c.turn), false);
        EXPECT_EQ(g_Round, c.to) << c.from << " turned " << c.turn;
        EXPECT_FALSE(g_bTransitionActive);
    }
}

TEST_F(DialTest, APressThatSlidesIntoTheBoxStartsNothing) {
    Frames(1, 400, 400, true);   // pressed below the box
    Frames(10, 400, 300, true);  // and slid into it
    EXPECT_FALSE(g_bTransitionActive);
    Frames(1, 400, 300, false);
    Frames(1, 400, 300, true);  // a fresh click there starts
    EXPECT_TRUE(Started());
}

TEST_F(DialTest, ALockedRoundIsNotStartedTheClickOnlyBeginsADrag) {
    g_PlayData[PLAY_DATA_UNLOCKED] = 5;
    const struct {
        int round;
        bool starts;
    } cases[] = {{5, true}, {6, false}, {24, false}, {1, true}};
    for (const auto& c : cases) {
        g_bTransitionActive = 0;
        g_Scene = SCENE_ROUND_SELECT;
        SetRound(c.round);
        // A frame with the button up, so the next one is a fresh press. The press at (430, 280) is
        // off centre but still in the box.
        Frames(1, 400, 300, false);
        Frames(1, 430, 280, true);
        EXPECT_EQ(Started(), c.starts) << c.round;
        // A start lets go of the button, while on a locked round it stays held for the drag.
        EXPECT_EQ(g_bButtonHeld, c.starts ? 0 : 1) << c.round;
    }
}

// The box reaches less than 50 px from the centre: (449, 251) is in, while x = 450 or y = 350 is
// out. The last case presses another key at the centre and must start nothing.
TEST_F(DialTest, SpaceOrZStartOnlyWithThePointerInTheBox) {
    const struct {
        std::uint8_t vk;
        int x, y;
        bool starts;
    } cases[] = {{VK_SPACE, 400, 300, true},
                 {VK_Z, 449, 251, true},
                 {VK_SPACE, 450, 300, false},
                 {VK_Z, 400, 350, false},
                 {0x58, 400, 300, false}};
    for (const auto& c : cases) {
        g_bTransitionActive = 0;
        Frames(1, c.x, c.y);
        Key(c.vk, true);
        Frames(1, c.x, c.y);
        Key(c.vk, false);
        EXPECT_EQ(Started(), c.starts) << c.vk << " at " << c.x << "," << c.y;
    }
}

TEST_F(DialTest, EachNumberStandsInTheWindowOnlyWhenChosen) {
    for (int round = 1; round <= 24; ++round) {
        SetRound(round);
        int inWindow = 0;
        // Adds the number itself, not 1, so the sum tells which one is in the window: with 7
        // chosen, an 8 showing beside it would give 15.
        for (int k = 1; k <= 24; ++k) inWindow += InDialWindow(DialNumberAngle(k)) ? k : 0;
        EXPECT_EQ(inWindow, round);
    }
}

}  // namespace
