// brumbly's game driven frame by frame without shell or drawing: a fresh
// process's state, and one frame's logic with the given pointer and button.
#include "game_driver.h"

#include "actor_pool.h"
#include "balls.h"
#include "decorations.h"
#include "effect_pool.h"
#include "effects.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_flags.h"
#include "platform/headless.h"
#include "platforms.h"
#include "play.h"
#include "play_data.h"
#include "round_select.h"
#include "scenes.h"
#include "stage.h"

// Puts the game's globals back to a fresh start, then advances them one logic frame at a time from
// the caller's input. FreshProcess comes first, StartGameLogic next, then one LogicFrame per
// frame. All three work on the same globals, so a process holds one game at a time.
void FreshProcess() {
    plat::headless::Reset();
    ClearStage();
    for (Ball& b : g_Balls) b = Ball{};
    for (Actor& a : g_Actors) a = Actor{};
    for (Effect& e : g_Effects) e = Effect{};
    for (WindStreak& s : g_WindStreaks) s = WindStreak{};
    for (Decoration& d : g_Decorations) d = Decoration{};
    for (RotatingRegion& r : g_Regions) r = RotatingRegion{};
    for (Platform& p : g_Platforms) p = Platform{};
    for (std::int32_t& v : g_PlayData) v = 0;
    g_StageWidth = g_StageHeight = 0;
    ZeroGameState();
    ZeroCursor();
}

void StartGameLogic() { InitGameState(); }

void LogicFrame(int x, int y, bool left) {
    CountFrame();
    PollInput();
    RecordCursorTrail();
    // Written after PollInput, so the caller's pointer and button are in force when StepScene
    // runs.
    g_CursorPos = Vec3(x, y, 0);
    TakePointer(g_CursorPos);
    g_bMouseLeft = left ? 1 : 0;
    StepScene();
    if (g_Scene == SCENE_ROUND_SELECT) PickDialRound();
}
