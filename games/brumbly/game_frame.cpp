// The game's set-up and frame as the shell calls them: input, the pointer
// and the mouse buttons, the transition and the scene's step, then the
// scene, the transition, the debug line and the cursor drawn over it.
#include "block_text.h"
#include "game_setup.h"
#include "game_state.h"
#include "key_flags.h"
#include "play.h"
#include "program.h"
#include "scenes.h"
#include "sprite_table.h"
#include "transitions.h"

namespace {

// The trail takes the previous position, then the pointer is read.
void UpdateCursor() {
    RecordCursorTrail();
    std::int32_t x = 0, y = 0;
    plat::GetCursorPos(g_hWnd, &x, &y);
    g_CursorPos.x = x;
    g_CursorPos.y = y;
}

void ReadMouseButtons() {
    bool left = false, right = false;
    long dx = 0, dy = 0, dz = 0;
    g_pMouse->Read(left, right, dx, dy, dz);
    g_bMouseLeft = left ? 1 : 0;
    g_bMouseRight = right ? 1 : 0;
}

}  // namespace

void InitGameData() {
    LoadGameSounds();
    DefineGameSprites();
    BuildGlyphs();
    InitGameState();
}

void GameFrame() {
    CountFrame();
    PollInput();
    UpdateCursor();
    TakePointer(g_CursorPos);
    ReadMouseButtons();
    StepScene();
    // A frame that cannot begin still has advanced the game.
    if (plat::Failed(g_pRenderer->BeginFrame())) return;
    DrawScene();
    if (g_bTransitionActive) TransitionDraw();
    g_pRenderer->DrawTextLine(0, 0, g_DebugText);
    DrawCursor();
    g_pRenderer->EndFrame();
}
