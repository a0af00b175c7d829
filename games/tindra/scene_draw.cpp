// The stage select's picture (a quarter-size model of the stage shown, the
// scenery, the spinning title and the menu) and the one-picture scenes.
#include "graphics.h"
#include "scenes.h"

namespace {

// A cell of 64 units becomes 16, the step that ModelX and ModelY use. The three must change
// together.
constexpr float MODEL_SCALE = 0.25f;
// MODEL_FRAME_Z is the play scene's frame distance at model scale: 450 - 33 * 0.25 = 441.75.
constexpr float MODEL_TOP = 500.0f, MODEL_Z = 450.0f, MODEL_FRAME_Z = 441.75f;
constexpr int TITLE_SPRITE = 121;

// Where a cell of the stage model lies: 16 units a cell, centred on x = 0.
float ModelX(int i) { return static_cast<float>(16 * i - 8 * g_StageInfo.width); }
// Row 0 lies at 500 and the rows go down from there: row 3 is at 500 - 48 = 452.
float ModelY(int j) { return MODEL_TOP - static_cast<float>(16 * j); }

void DrawModelBlocks() {
    using namespace plat;
    g_pd3dDevice->SetFVF(CUBE_FVF);
    g_pd3dDevice->SetTexture(0, g_CubeModels[1].texture);
    // Starting at -1 and ending at the width and height takes in the ring of cubes around the
    // stage. The whole stage is drawn, not a view window.
    for (int i = -1; i <= g_StageInfo.width; ++i)
        for (int j = -1; j <= g_StageInfo.height; ++j) {
            const int m = GetCubeModelAt(i, j);
            if (m == 0) continue;
            D3DXMATRIX scale, move, world;
            D3DXMatrixScaling(&scale, MODEL_SCALE, MODEL_SCALE, MODEL_SCALE);
            D3DXMatrixTranslation(&move, ModelX(i), ModelY(j), MODEL_Z);
            // The scaling comes first in the product. The other way round, the translation would
            // be shrunk to a quarter as well.
            D3DXMatrixMultiply(&world, &scale, &move);
            g_pd3dDevice->SetTransform(D3DTS_WORLD, &world);
            DrawCubeFaces(m, i, j);
        }
}

void DrawModelCells() {
    // The ring is left out here, so the grid can be read without a check on the indexes.
    for (int i = 0; i < g_StageInfo.width; ++i)
        for (int j = 0; j < g_StageInfo.height; ++j) {
            const float x = ModelX(i), y = ModelY(j);
            // The sprite numbers in this function repeat the values of SpriteId in play_draw.cpp,
            // which is private to that file, so a change there has to be made here too.
            if (g_StageGrid[LAYER_NOHOOK][i][j] == NOHOOK_FLAG) DrawSprite3D(125, x, y, MODEL_Z, 0.25f, 0.25f, 0.0f);
            const int code = g_StageGrid[LAYER_TILES][i][j];
            if (code == TILE_SPIKE) DrawSprite3D(110, x, y, MODEL_Z, 0.25f, 0.25f, 0.0f);
            if (code == TILE_LADDER) DrawSprite3D(119, x, y, MODEL_Z, 0.25f, 0.25f, 0.0f);
            // Wind and pad sprites have scale 2 in play, so a quarter of that is 0.5.
            if (code >= TILE_WIND_UP && code <= TILE_WIND_DOWN)
                DrawSprite3D(115 + code - TILE_WIND_UP, x, y, MODEL_Z, 0.5f, 0.5f, 0.0f);
            if (code >= TILE_PAD_UP && code <= TILE_PAD_DOWN_RIGHT)
                DrawSprite3D(219 + code - TILE_PAD_UP, x, y, MODEL_Z, 0.5f, 0.5f, 0.0f);
        }
}

void DrawModelFrames() {
    for (int i = -1; i <= g_StageInfo.width; ++i)
        for (int j = -1; j <= g_StageInfo.height; ++j) {
            if (GetCubeModelAt(i, j) != 3) continue;
            const float x = ModelX(i), y = static_cast<float>(16 * j);
            auto edge = [](int sprite, float ex, float ey) {
                DrawSprite3D(sprite, ex, ey, MODEL_FRAME_Z, 0.25f, 0.25f, 0.0f);
            };
            // The offsets are those of the play scene at a quarter: 8 is half a cell and 4 the 16
            // units of an edge piece. The left piece is at x - 8 - 4 = x - 12, the bottom one at
            // 500 - 8 - 4 = 488, less the row.
            if (GetCubeModelAt(i - 1, j) == 0) edge(213, x - 12.0f, 492.0f - y);
            if (GetCubeModelAt(i, j - 1) == 0) edge(214, x - 8.0f, 508.0f - y);
            edge(217, x - 8.0f, 492.0f - y);
            if (GetCubeModelAt(i + 1, j) == 0) edge(215, x + 8.0f, 492.0f - y);
            if (GetCubeModelAt(i, j + 1) == 0) edge(216, x - 8.0f, 488.0f - y);
        }
}

void DrawScenery() {
    using namespace plat;
    // UpdateSelectScene sets this to -250 before each drawing, so the scenery stays at one height.
    const float y = g_Player.y;
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 1);
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 0);
    // The pieces go from the farthest (z = 1100) to the nearest (z = -150), so that nearer ones
    // are drawn over those behind. The far group is fogged, the near group is not.
    DrawSprite3D(123, 620, y, 1100, 1.5f, 1.2f, 0);
    DrawSprite3D(123, 500, y, 1000, 1.3f, 1.3f, 0);
    DrawSprite3D(123, 600, y, 600, 1.4f, 1.4f, 0);
    DrawSprite3D(123, -500, y, 450, 1.3f, 1.3f, 0);
    DrawSprite3D(123, -200, y, 400, 1.2f, 1.2f, 0);
    DrawSprite3D(123, -250, y, 150, 1.5f, 1.5f, 0);
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 0);
    DrawSprite3D(124, -220, y, 10, 1, 1, 0);
    DrawSprite3D(124, 0, y, 0, 1, 1, 0);
    DrawSprite3D(124, 100, y, 0, 1, 1, 0);
    DrawSprite3D(124, -200, y, -50, 1, 1, 0);
    DrawSprite3D(124, -50, y, -100, 1, 1, 0);
    DrawSprite3D(124, 200, y, -150, 1, 1, 0);
}

// The logo spins in from a hundred times its size and settles at (320, 190).
void DrawTitle() {
    const SpriteQuad& q = g_SpriteQuads[TITLE_SPRITE];
    const int f = g_SceneFrames;
    // The size is 100 at frame 0, 10 at frame 9 and 1 at frame 99. From frame 101 it is fixed at
    // 1.
    const float s = f <= 100 ? 100.0f / static_cast<float>(f + 1) : 1.0f;
    // The turn starts at 6.25 radians, almost a full circle, and reaches 0 at frame 100.
    const float angle = f <= 100 ? static_cast<float>(100 - f) * 0.0625f : 0.0f;
    const plat::Rect source{q.source[0], q.source[1], q.source[2], q.source[3]};
    const plat::D3DXVECTOR2 scaling(s, s);
    const plat::D3DXVECTOR2 centre(q.pivotX * s, q.pivotY * s);
    // Taking away the scaled pivot keeps that point of the logo at (320, 190) whatever its size.
    // The centre of rotation is scaled in the same way.
    const plat::D3DXVECTOR2 translation(320.0f - q.pivotX * s, 190.0f - q.pivotY * s);
    g_pSprite->Begin();
    g_pSprite->Draw(q.texture, &source, &scaling, &centre, angle, &translation, 0xFFFFFFFF);
    g_pSprite->End();
}

void DrawMenu() {
    const PlayerState& p = g_Player;
    DrawSprite2D(156, 350, 330, 1, 1);
    DrawNumberSprites(p.stage, 2, 500, 358, 0.25f, 0.25f);
    // The entry for the stored run is shown under the same condition by which UpdateSelectScene
    // lets the cursor reach it.
    if (g_ReplayBlock.slots[p.stage].stored == 1) DrawSprite2D(157, 350, 370, 1, 1);
    // In this scene p.mode is the menu cursor: 0, 1 and 2 give y = 336, 362 and 388.
    DrawSprite2D(159, 340, static_cast<float>(26 * p.mode + 336), 0.8f, 0.8f);
}

}  // namespace

// Kept on purpose: KEPT-AND-MENDED.md [tindra-select-model]
void DrawSelectScene() {
    DrawSky();
    DrawModelBlocks();
    // The blocks above are drawn with the states the sky left. The flat sprites of the model that
    // follow are drawn without fog.
    g_pd3dDevice->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    DrawModelCells();
    DrawModelFrames();
    for (int k = 1; k < ITEM_SLOTS; ++k)
        if (g_Items[k].present)
            DrawSprite3D(130, g_Items[k].x * MODEL_SCALE - 8.0f * static_cast<float>(g_StageInfo.width),
                         MODEL_TOP - g_Items[k].y * MODEL_SCALE, MODEL_Z, MODEL_SCALE, MODEL_SCALE, 0.0f);
    // The scenery switches the lighting off, and the title and menu come after it so that they are
    // drawn on top.
    DrawScenery();
    DrawTitle();
    DrawMenu();
    // Lighting and fog stay off; the next sky turns them on.
}

void DrawSplashScene() { DrawSprite2D(129, 320, 240, 1, 1); }

void DrawGameOverScene() { DrawSprite2D(120, 320, 240, 1, 1); }

void DrawEndingScene() { DrawSprite2D(204, 320, 240, 1, 1); }
