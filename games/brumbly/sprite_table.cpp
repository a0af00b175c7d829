// Defines every sprite of the table with the renderer at start-up.
#include "sprite_table.h"

#include "renderer.h"

void DefineGameSprites() {
    for (const SpriteCells& s : kSpriteCells)
        g_pRenderer->DefineSprite(s.id, s.cellX, s.cellY, s.cellW, s.cellH, s.centreX, s.centreY, s.texture);
}
