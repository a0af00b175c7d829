// The game's set-up and frame as far as the shell and the drawing layer
// reach: the sprite table and the glyphs are made, and each frame reads the
// keys, the pointer and the mouse buttons and shows the splash under the
// pointer. The scenes, the world and their drawing replace the frame's
// middle as they come.
#include "block_text.h"
#include "game_state.h"
#include "key_flags.h"
#include "program.h"
#include "sprite_table.h"
#include "world_view.h"

namespace {

std::int32_t g_PointerX = 0, g_PointerY = 0;

}  // namespace

void InitGameData() {
    DefineGameSprites();
    BuildGlyphs();
    g_FrameCount = 0;
}

void GameFrame() {
    ++g_FrameCount;
    PollInput();
    plat::GetCursorPos(g_hWnd, &g_PointerX, &g_PointerY);
    bool left = false, right = false;
    long dx = 0, dy = 0, dz = 0;
    g_pMouse->Read(left, right, dx, dy, dz);
    g_bMouseLeft = left ? 1 : 0;
    g_bMouseRight = right ? 1 : 0;
    if (plat::Failed(g_pRenderer->BeginFrame())) return;
    g_pRenderer->DrawSprite(15, 400, 300, 0.0f);
    g_pRenderer->DrawSprite(10, g_PointerX, g_PointerY, static_cast<float>(g_WorldAngle));
    g_pRenderer->EndFrame();
}
