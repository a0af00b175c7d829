// Drawing the scene that runs now: the splash and the ending here, the dial
// and play in their own files.
#include "block_text.h"
#include "game_state.h"
#include "play.h"
#include "renderer.h"
#include "round_select.h"
#include "scenes.h"

void SplashDraw() { g_pRenderer->DrawSprite(15, 400, 300, 0.0f); }

void EndingDraw() {
    DrawBlockText(" CONGRATULATIONS!", 270, 210, 2, 0, 0xFFFFFFFF);
    DrawWavyText("ALL ROUND CLEAR!", 260, 270, 0);
}

void DrawScene() {
    switch (g_Scene) {
        case SCENE_PLAY: PlayDraw(); break;
        case SCENE_ROUND_SELECT: RoundSelectDraw(); break;
        case SCENE_SPLASH: SplashDraw(); break;
        case SCENE_ENDING: EndingDraw(); break;
        default: break;
    }
}
