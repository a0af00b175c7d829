// The rules' tests' fresh game: its own working folder with a "data" folder,
// a new process's pools and values, and the game's set-up done.
#include "game_fixture.h"

#include <unistd.h>

#include "actor_pool.h"
#include "balls.h"
#include "game_driver.h"
#include "game_state.h"
#include "platform/headless.h"
#include "play_data.h"
#include "player.h"
#include "round_select.h"
#include "scenes.h"

void GameTest::SetUp() {
    previous_ = std::filesystem::current_path();
    // mkdtemp writes the real name over the six X's, so the template has to be a writable array,
    // not a pointer to a literal.
    char name[] = "/tmp/brumbly_game_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    std::filesystem::create_directory(folder_ / "data");
    // The working folder changes before the game's set-up runs, so relative paths used from here
    // on resolve inside the temporary folder.
    std::filesystem::current_path(folder_);
    FreshProcess();
    StartGameLogic();
}

void GameTest::TearDown() {
    // The old folder is restored before the removal, so the process doesn't stand in a deleted
    // directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    plat::headless::Reset();
}

void GameTest::Restart() {
    std::filesystem::remove(PLAY_DATA_FILE);
    FreshProcess();
    StartGameLogic();
}

void GameTest::Frames(int n, int x, int y, bool left) {
    for (int i = 0; i < n; ++i) LogicFrame(x, y, left);
}

void GameTest::Key(std::uint8_t vk, bool down) { plat::headless::SetKey(vk, down, false); }

void GameTest::EnterRound(int round) {
    SetRound(round);
    g_Lives = 2;
    g_Score = 0;
    g_bTransitionActive = 0;
    SetScene(SCENE_PLAY);
}

int GameTest::RunTransitionState(int limit) {
    const int state = g_TransitionState;
    int n = 0;
    // The state is sampled on entry. The result is 0 when no transition is active, and a result
    // equal to limit can mean that the state never changed.
    while (g_bTransitionActive && g_TransitionState == state && n < limit) {
        Frames(1);
        ++n;
    }
    return n;
}

void GameTest::PutHero(const Vec3& p) {
    Ball& hero = g_Balls[PLAYER_BALL];
    hero.position = p;
    hero.velocity = Vec3();
}

int GameTest::FirstActor(int kind) {
    // The search starts at slot 1, which leaves 0 free to mean that none was found.
    for (int i = 1; i < ACTOR_COUNT; ++i)
        if (g_Actors[i].state == ACTOR_ACTIVE && g_Actors[i].kind == kind) return i;
    return 0;
}
