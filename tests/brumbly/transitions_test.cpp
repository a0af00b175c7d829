// The transitions between scenes, their messages and the RESULT with its
// records, driven through the game's frames.
#include "transitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "actor_pool.h"
#include "balls.h"
#include "effect_pool.h"
#include "game_fixture.h"
#include "game_setup.h"
#include "game_state.h"
#include "platform/core.h"
#include "play.h"
#include "play_data.h"
#include "player.h"
#include "round_select.h"
#include "scenes.h"

namespace {

constexpr std::uint8_t VK_Q = 0x51;

class TransitionTest : public GameTest {
protected:
    static void TouchLastTarget() {
        const int t = FirstActor(ACTOR_TARGET);
        ASSERT_NE(t, 0);
        PutHero(g_Actors[t].position);
    }
    static bool RecordFileExists() { return std::filesystem::exists(PLAY_DATA_FILE); }
    // Ends the round by a quit (Q held) or by the clock's last tenth running
    // out, and runs frames until the screen starts closing, at most 12; Q is
    // let go again.
    static void QuitOrRunOutOfTime(bool quit) {
        if (quit) {
            Key(VK_Q, true);
        } else {
            g_TimeSeconds = 1;
            g_TimeTenths = 0;
        }
        for (int n = 0; n < 12 && !g_bTransitionActive; ++n) Frames(1);
        Key(VK_Q, false);
    }
};

TEST_F(TransitionTest, EachEndOfPlayShowsItsMessageAndLeadsOn) {
    struct Case {
        const char* name;
        int lives;
        std::function<void()> trigger;
        int message;
        int messageFrames;  // the card's wait without input
        int sceneAfter;
        int livesAfter;
        int roundAfter;
        int musicAfter;  // g_CurrentMusic once the card is left
        bool recordWritten;
    };
    const Case cases[] = {
        {"missed", 2, [] { PlayerOut(); }, MSG_MISSED, 64, SCENE_PLAY, 1, 1, 1, false},
        {"time over", 2, [] { g_TimeSeconds = 1, g_TimeTenths = 0; }, MSG_TIME_OVER, 64, SCENE_PLAY, 1, 1, 1, false},
        {"game over by time", 0, [] { g_TimeSeconds = 1, g_TimeTenths = 0; }, MSG_GAME_OVER, 512, SCENE_ROUND_SELECT,
         -1, 1, SOUND_GAME_OVER, false},
        {"game over by a loss", 0, [] { PlayerOut(); }, MSG_GAME_OVER, 512, SCENE_ROUND_SELECT, -1, 1, SOUND_GAME_OVER,
         false},
        {"quit", 2, [] { Key(VK_Q, true); }, MSG_QUIT, 64, SCENE_ROUND_SELECT, 2, 1, 99, false},
        {"result", 2, [] { TouchLastTarget(); }, MSG_RESULT, 1000, SCENE_PLAY, 2, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        EnterRound(1);
        g_Lives = c.lives;
        Frames(200);  // past the still start
        c.trigger();
        for (int n = 0; n < 200 && !g_bTransitionActive; ++n) Frames(1);
        Key(VK_Q, false);
        ASSERT_TRUE(g_bTransitionActive);
        EXPECT_EQ(g_TransitionMessage, c.message);
        EXPECT_EQ(RunTransitionState(), 64);  // the closing wipe
        ASSERT_EQ(g_TransitionState, TRANS_MESSAGE);
        EXPECT_EQ(g_Scene, SCENE_PLAY);  // switched only while covered
        EXPECT_EQ(RunTransitionState(), c.messageFrames);
        EXPECT_EQ(g_TransitionState, TRANS_OPENING);
        EXPECT_EQ(g_Scene, c.sceneAfter);
        EXPECT_EQ(g_Lives, c.livesAfter);
        EXPECT_EQ(g_Round, c.roundAfter);
        EXPECT_EQ(g_CurrentMusic, c.musicAfter);
        EXPECT_EQ(RecordFileExists(), c.recordWritten);
        if (c.sceneAfter == SCENE_PLAY) {  // a round started afresh
            EXPECT_EQ(g_TimeSeconds, 120);
            EXPECT_EQ(g_Balls[PLAYER_BALL].state, BALL_ACTIVE);
        }
        EXPECT_EQ(RunTransitionState(), 64);  // the opening wipe
        EXPECT_FALSE(g_bTransitionActive);
    }
}

TEST_F(TransitionTest, TheResultAddsTimeAndFinePlayAndKeepsOnlyBetterRecords) {
    struct Case {
        int seconds, tenths, score, finePlay;
        int storedTotal, storedTenths;
        int timeBonus, finePlayBonus, total;
        bool newTotal, newTime;
    };
    const Case cases[] = {
        {87, 3, 1200, 1, 0, 0, 8730, 5000, 14930, true, true},
        {87, 3, 1200, 0, 9930, 873, 8730, 0, 9930, false, false},  // equal is no record
        {87, 3, 1200, 0, 9929, 872, 8730, 0, 9930, true, true},
        {10, 0, 0, 1, 99999, 999, 1000, 5000, 6000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        g_Round = 3;
        g_PlayData[3] = c.storedTotal;
        g_PlayData[PLAY_DATA_TIME + 3] = c.storedTenths;
        g_ClearSeconds = c.seconds;
        g_ClearTenths = c.tenths;
        g_Score = c.score;
        g_bFinePlay = c.finePlay;
        ReckonResult();
        EXPECT_EQ(g_ResultScore, c.score);
        EXPECT_EQ(g_TimeBonus, c.timeBonus);
        EXPECT_EQ(g_FinePlayBonus, c.finePlayBonus);
        EXPECT_EQ(g_Score, c.total);
        EXPECT_EQ(g_bNewTotalRecord, c.newTotal);
        EXPECT_EQ(g_bNewTimeRecord, c.newTime);
        EXPECT_EQ(g_PlayData[3], c.newTotal ? c.total : c.storedTotal);
        EXPECT_EQ(g_PlayData[PLAY_DATA_TIME + 3], c.newTime ? c.seconds * 10 + c.tenths : c.storedTenths);
        EXPECT_TRUE(RecordFileExists());  // written, record or not
    }
}

TEST_F(TransitionTest, LeavingTheResultOpensTheNextRoundOrTheEnding) {
    struct Case {
        int round, unlocked;
        int sceneAfter, roundAfter, unlockedAfter;
    };
    const Case cases[] = {
        {1, 1, SCENE_PLAY, 2, 2},
        {5, 9, SCENE_PLAY, 6, 9},
        {8, 8, SCENE_PLAY, 9, 9},
        {24, 24, SCENE_ENDING, 25, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        g_PlayData[PLAY_DATA_UNLOCKED] = c.unlocked;
        EnterRound(c.round);
        g_ClearSeconds = 50;
        StartTransition(SCENE_PLAY, MSG_RESULT);
        RunTransitionState();
        RunTransitionState();
        EXPECT_EQ(g_Scene, c.sceneAfter);
        EXPECT_EQ(g_Round, c.roundAfter);
        EXPECT_EQ(g_PlayData[PLAY_DATA_UNLOCKED], c.unlockedAfter);
        ReadPlayData();  // what the file says
        EXPECT_EQ(g_PlayData[PLAY_DATA_UNLOCKED], c.unlockedAfter);
        EXPECT_EQ(g_PlayData[c.round], g_ResultScore + 5000 + 5000);
    }
}

TEST_F(TransitionTest, ACardIsLeftAtOnceWithTheButtonAKeyOrUp) {
    struct Case {
        std::uint8_t vk;  // 0: the left button
        int framesShown;
    } const cases[] = {{0, 1}, {0x20, 1}, {0x5A, 1}, {0x26, 1}, {0x58, 1000}, {0x0D, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EnterRound(2);
        StartTransition(SCENE_PLAY, MSG_RESULT);
        RunTransitionState();
        if (c.vk != 0) Key(c.vk, true);
        int shown = 0;
        while (g_TransitionState == TRANS_MESSAGE && shown < 2000) {
            Frames(1, 400, 400, c.vk == 0);
            ++shown;
        }
        if (c.vk != 0) Key(c.vk, false);
        EXPECT_EQ(shown, c.framesShown);
    }
}

TEST_F(TransitionTest, ASecondStartRestartsTheWipeWithTheNewTarget) {
    EnterRound(1);
    StartTransition(SCENE_PLAY, MSG_MISSED);
    Frames(30);
    EXPECT_EQ(g_TransitionCounter, 30);
    StartTransition(SCENE_ROUND_SELECT, MSG_QUIT);
    EXPECT_EQ(g_TransitionCounter, 0);
    EXPECT_EQ(RunTransitionState(), 64);
    EXPECT_EQ(g_TransitionMessage, MSG_QUIT);
    RunTransitionState();
    EXPECT_EQ(g_Scene, SCENE_ROUND_SELECT);
}

TEST_F(TransitionTest, TheRoundMovesDuringTheWipesAndStandsStillUnderTheCard) {
    EnterRound(1);
    Frames(150);
    AddScore(0, 300, 300);  // a pop-up whose life runs down with every step of the round
    const Effect* popUp = nullptr;
    for (const Effect& e : g_Effects)
        if (e.state != 0 && e.kind == EFFECT_SCORE) popUp = &e;
    ASSERT_NE(popUp, nullptr);
    StartTransition(SCENE_PLAY, MSG_MISSED);
    const int life = popUp->life;
    RunTransitionState();  // the frame that covers the screen already shows the card
    EXPECT_EQ(popUp->life, life - 63);
    ASSERT_EQ(g_TransitionState, TRANS_MESSAGE);
    const int time = g_TimeSeconds * 10 + g_TimeTenths;
    const Vec3 still = g_Balls[PLAYER_BALL].position;
    Frames(60);
    EXPECT_EQ(popUp->life, life - 63);
    EXPECT_EQ(Length(g_Balls[PLAYER_BALL].position - still), 0.0);
    EXPECT_EQ(g_TimeSeconds * 10 + g_TimeTenths, time);
}

// A target touched while the screen closes after a time-out, a game over or
// a quit: the round is over, so the touch must not clear it (and write
// records, unlock the next round and play on at -1 lives).
TEST_F(TransitionTest, NoTargetIsTakenWhileTheScreenCloses) {
    struct Case {
        const char* name;
        int lives;
        bool quit;
        int message;
    } const cases[] = {
        {"time over", 2, false, MSG_TIME_OVER},
        {"game over", 0, false, MSG_GAME_OVER},
        {"quit", 2, true, MSG_QUIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        EnterRound(1);
        g_Lives = c.lives;
        Frames(120);
        QuitOrRunOutOfTime(c.quit);
        ASSERT_TRUE(g_bTransitionActive);
        Frames(20);
        TouchLastTarget();
        Frames(1);
        EXPECT_EQ(g_TargetsLeft, 1);
        EXPECT_EQ(g_TransitionMessage, c.message);
        RunTransitionState();
        RunTransitionState();
        EXPECT_FALSE(RecordFileExists());
        EXPECT_EQ(g_PlayData[PLAY_DATA_UNLOCKED], 1);
        EXPECT_EQ(g_Round, 1);
        EXPECT_EQ(g_Lives, c.lives - (c.quit ? 0 : 1));
    }
}

// The hero lost just before a time-out or a quit: his countdown must not run
// out in the wipe and take a second life, turning the message into MISSED.
TEST_F(TransitionTest, TheHerosCountdownWaitsWhileTheScreenCloses) {
    struct Case {
        const char* name;
        bool quit;
        int message;
        int livesAfter;
    } const cases[] = {{"time over", false, MSG_TIME_OVER, 1}, {"quit", true, MSG_QUIT, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        EnterRound(1);
        Frames(120);
        PlayerOut();
        Frames(50);
        QuitOrRunOutOfTime(c.quit);
        ASSERT_TRUE(g_bTransitionActive);
        RunTransitionState();
        EXPECT_EQ(g_TransitionMessage, c.message);
        EXPECT_EQ(g_Lives, c.livesAfter);
        RunTransitionState();
        EXPECT_EQ(g_Scene, c.quit ? SCENE_ROUND_SELECT : SCENE_PLAY);
        EXPECT_EQ(g_Lives, c.livesAfter);
    }
}

TEST_F(TransitionTest, TheSplashWaitsTenFramesAndTheEndingFiveHundred) {
    EXPECT_EQ(g_Scene, SCENE_SPLASH);
    Frames(9);
    EXPECT_FALSE(g_bTransitionActive);
    Frames(1);
    EXPECT_TRUE(g_bTransitionActive);
    EXPECT_EQ(g_TransitionScene, SCENE_ROUND_SELECT);
    RunTransitionState();
    RunTransitionState();
    EXPECT_EQ(g_Scene, SCENE_ROUND_SELECT);

    SetScene(SCENE_ENDING);
    g_bTransitionActive = 0;
    Key(0x20, true);  // no input is read in the ending
    Frames(499, 400, 300, true);
    Key(0x20, false);
    EXPECT_FALSE(g_bTransitionActive);
    EXPECT_EQ(g_Scene, SCENE_ENDING);
    Frames(1);
    EXPECT_TRUE(g_bTransitionActive);
    EXPECT_EQ(g_TransitionScene, SCENE_ROUND_SELECT);
}

TEST_F(TransitionTest, TheWipeClosesFromTheEdgeToTheCentre) {
    EXPECT_EQ(g_WipeRings[0].x, 0);  // ring 0's outer corner is the screen's
    EXPECT_EQ(g_WipeRings[0].y, 0);
    EXPECT_EQ(g_WipeRings[9 * WIPE_RING_VERTICES + 1].x, 400);  // ring 9's inner one the centre
    EXPECT_EQ(g_WipeRings[9 * WIPE_RING_VERTICES + 1].y, 300);
    for (int k = 1; k < WIPE_RINGS; ++k) {  // each jittered corner within its band
        const Vec3& topLeft = g_WipeRings[WIPE_RING_VERTICES * k];
        EXPECT_GE(topLeft.x, 40 * k - 10);
        EXPECT_LT(topLeft.x, 40 * k + 10);
        EXPECT_GE(topLeft.y, 30 * k - 10);
        EXPECT_LT(topLeft.y, 30 * k);
    }
}

}  // namespace
