// One frame of play: the player, the enemies, the effects and the shots, in
// that order, then the play screen and, for a while, the round banner.
#include "gribbet.h"
#include "shell2d.h"
#include "sprite_table.h"

void PlayFrame() {
    UpdatePlayer();
    UpdateEnemies();
    UpdateEffects();
    UpdateShots();
    DrawPlayScreen();
    if (g_KeyRepeat++ < 99 && g_FrameNo == SCENE_PLAY) {
        DrawSprite(SPR_ROUND_BANNER, 236, 224);
        // Kept on purpose: KEPT-AND-MENDED.md [gribbet-banner-digits]
        DrawSprite(SPR_LARGE_DIGIT + g_Round / 10, 364, 224);
        DrawSprite(SPR_LARGE_DIGIT + g_Round % 10, 386, 224);
    }
}
