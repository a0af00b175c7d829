// The play scene's picture: sky, decorations, lit and fogged blocks, then
// unlit sprites for tiles, rope, items, objects, effects and the heroine,
// frames on grates, the map overlay and the head-up display. The heroine is
// always at the origin of the view; a stage point (px, py) is drawn at
// (px - x, -(py - y)) with y up.
#include <cmath>

#include "graphics.h"
#include "scenes.h"

namespace {

constexpr int CELL = 64;
// FRAME_Z lies one unit past half a cell (32), towards the viewer, so the grate frames are not
// level with a cube face at -32. The overlay's dots lie one unit nearer than its panel for the
// same reason.
constexpr float TILE_Z = 16.0f, TUFT_Z = -16.0f, FRAME_Z = -33.0f;
constexpr float OVERLAY_Z = -100.0f, OVERLAY_DOT_Z = -101.0f;
// DrawMapOverlay takes 100 from the idle count to get its alpha, so the first overlay frame, at a
// count of 101, has alpha 1. Change both numbers together.
constexpr int IDLE_FOR_MAP = 100;

// The values index g_SpriteQuads. Wind, pad, grate and bullet sprites are reached by adding an
// offset to the first id of their run, so those runs must stay consecutive and in the order given.
enum SpriteId : int {
    SPRITE_LIFE = 94,
    SPRITE_LINK_ODD = 100,
    SPRITE_LINK_EVEN = 101,
    SPRITE_HOOK = 102,
    SPRITE_AIM = 103,
    SPRITE_NO_HOOK_AIM = 104,
    SPRITE_DEBRIS = 105,
    SPRITE_SPIKE = 110,
    SPRITE_TUFT = 112,
    SPRITE_WIND = 115,  // up, left, right, down
    SPRITE_LADDER = 119,
    SPRITE_NO_HOOK = 125,
    SPRITE_TIME_OUT = 126,
    SPRITE_CLEAR = 128,
    SPRITE_ITEM = 130,
    SPRITE_SPARKLE = 131,
    SPRITE_MAP = 132,
    SPRITE_MAP_HEROINE = 133,
    SPRITE_MAP_ITEM = 134,
    SPRITE_HUD_LEFT = 150,
    SPRITE_HUD_RIGHT = 151,
    SPRITE_HUD_STAGE = 152,
    SPRITE_POINT = 153,
    SPRITE_NEW_RECORD = 154,
    SPRITE_PAUSE = 158,
    SPRITE_CURSOR = 159,
    SPRITE_RING = 161,
    SPRITE_SHADOW = 162,
    SPRITE_SAW = 188,
    SPRITE_BULLET = 202,
    SPRITE_GRATE_LEFT = 213,  // left, top, right, bottom edge, face
    SPRITE_SPARK = 218,
    SPRITE_PAD = 219,  // up, left, right, down, up-left, up-right, down-left, down-right
};

float ViewX(float x) { return x - g_Player.x; }
float ViewY(float y) { return -(y - g_Player.y); }
// The 32 moves from the cell's left edge to its centre. For column 3 with the heroine at x = 200
// this gives 192 - 200 + 32 = 24.
float CellX(int i) { return static_cast<float>(CELL * i) - g_Player.x + 32.0f; }
// The half cell is added before the sign is turned, because stage y grows downwards. Row 3 with
// the heroine at y = 200 gives -24.
float CellY(int j) { return -(static_cast<float>(CELL * j) - g_Player.y + 32.0f); }

// Calls f(i, j) for every cell of the view window and one cell around it.
template <typename F>
void ForViewCells(F f) {
    // The extra cell on each side can make i or j negative or carry them past the stage, so a
    // callback has to check its indexes before it reads g_StageGrid.
    for (int i = g_StageInfo.viewMinX - 1; i <= g_StageInfo.viewMaxX + 1; ++i)
        for (int j = g_StageInfo.viewMinY - 1; j <= g_StageInfo.viewMaxY + 1; ++j) f(i, j);
}

// This tests the limits of the array, not the width and height of the current stage.
bool InGrid(int i, int j) { return i >= 0 && i < STAGE_MAX_CELLS && j >= 0 && j < STAGE_MAX_CELLS; }

// Sprite of a tile code drawn on its cell and its scale, or 0.
int TileSprite(int code, float* scale) {
    *scale = 1.0f;
    if (code == TILE_SPIKE) return SPRITE_SPIKE;
    if (code == TILE_LADDER) return SPRITE_LADDER;
    *scale = 2.0f;
    // The subtraction maps tile codes to sprites one to one, so both runs must keep the same order
    // of directions. These sprites are drawn at double scale, unlike spikes and ladders.
    if (code >= TILE_WIND_UP && code <= TILE_WIND_DOWN) return SPRITE_WIND + code - TILE_WIND_UP;
    if (code >= TILE_PAD_UP && code <= TILE_PAD_DOWN_RIGHT) return SPRITE_PAD + code - TILE_PAD_UP;
    return 0;
}

// Each step lasts 8 frames and the cycle 32: base + 1, base, base + 2, base. Frame 20 gives 20 / 8
// = 2, hence base + 2.
int WalkSprite(int base, int frames) {
    switch ((frames / 8) % 4) {
        case 0: return base + 1;
        case 2: return base + 2;
        default: return base;
    }
}

// This has the same 32-frame rhythm as WalkSprite, with the pictures 34, 35, 36, 35.
int LadderSprite(int frames) {
    switch ((frames / 8) % 4) {
        case 0: return 34;
        case 2: return 36;
        default: return 35;
    }
}

// walkIdle picks the stage of rest: the walk cycle at 0, a standing picture up to 99, another up
// to 119, then the stretch. Before the stretch, a facing other than 1 or -1 keeps the sprite of
// the last frame.
int GroundSprite(const PlayerState& p, int f) {
    const int right = p.facing == 1, left = p.facing == -1;
    if (p.walkIdle == 0) return right ? WalkSprite(11, f) : left ? WalkSprite(1, f) : p.sprite;
    if (p.walkIdle < 100) return right ? 11 : left ? 1 : p.sprite;
    if (p.walkIdle < 120) return right ? 25 : left ? 24 : p.sprite;
    // The stretch, played forwards and back.
    constexpr int stretch[10] = {22, 26, 21, 27, 23, 23, 27, 21, 26, 22};
    // Each entry is held for 20 frames, so the loop takes 200. It follows the scene counter and
    // not walkIdle, so the stretch can begin in the middle of the table: frame 130 gives entry 6,
    // sprite 27.
    return stretch[(f / 20) % 10];
}

// A speed of exactly 0 counts as moving right. The two pictures of a side change places every 4
// frames.
int AirSprite(const PlayerState& p, int f) { return (p.vx >= 0.0f ? 32 : 30) + ((f / 4) % 2 == 1 ? 1 : 0); }

// The limits 0.38 and 0.92 are close to the sine and cosine of 22.5 degrees, so a direction of
// unit length falls into one of eight sectors of about 45 degrees. (0.5, 0.8) gives 45 and (0.5,
// -0.8) gives 47. A zero direction has no sector and takes the air picture.
int SwingSprite(const PlayerState& p, int f) {
    const float x = p.ropeDirX, y = p.ropeDirY;
    if (x == 0.0f && y == 0.0f) return AirSprite(p, f);
    if (x >= 0.92f) return 46;
    if (y >= 0.0f) return x >= 0.38f ? 45 : x >= -0.38f ? 44 : x >= -0.92f ? 43 : 42;
    return x >= 0.38f ? 47 : x >= -0.38f ? 40 : x >= -0.92f ? 41 : 42;
}

}  // namespace

float RopeAngle(float dx, float dy) {
    const float length = std::sqrt(dx * dx + dy * dy);
    // Mended: KEPT-AND-MENDED.md [tindra-rope-angle]
    // Two nodes in one place (a throw with no direction) give no direction.
    if (length == 0.0f) return 0.0f;
    float ux = dx / length;
    // Rounding can carry the quotient slightly past 1 or -1, where acos would return NaN.
    ux = ux < -1.0f ? -1.0f : ux > 1.0f ? 1.0f : ux;
    const float angle = std::acos(ux);
    // acos yields 0 to pi and cannot tell up from down, so the sign comes from dy. Stage y grows
    // downwards, hence the minus: (3, 4) has ux = 0.6 and gives about -0.927.
    return dy > 0.0f ? -angle : angle;
}

// This changes no state. DrawPlayer stores the result in g_Player.sprite, so a branch that returns
// p.sprite holds the previous picture.
int ChoosePlayerSprite() {
    const PlayerState& p = g_Player;
    const int f = g_SceneFrames;
    switch (p.mode) {
        case PLAYER_AIR: return AirSprite(p, f);
        case PLAYER_AIR_ROPE: return SwingSprite(p, f);
        case PLAYER_GROUND:
        case PLAYER_GROUND_ROPE: return GroundSprite(p, f);
        case PLAYER_LEDGE:
            if (p.ledgeStep < 0 || p.ledgeStep > 6) return p.sprite;
            // Each side has seven pictures, 50 to 56 and 57 to 63, which is why steps outside 0 to
            // 6 are turned away first.
            return (p.ledgeSide == -1 ? 50 : 57) + p.ledgeStep;
        case PLAYER_MISS:
            // Steps 0 to 23 run three times through 70 to 77. Steps 24 to 31 then give 78 to 85,
            // and 85 stays until the sequence ends.
            if (p.stateFrames <= 23) return 70 + p.stateFrames % 8;
            return p.stateFrames <= 31 ? p.stateFrames + 54 : 85;
        case PLAYER_CLEAR: return 86 + p.stateFrames % 8;
        case PLAYER_LADDER:
            // While walkIdle is not 0 the current ladder picture is frozen. The range check lets a
            // heroine who arrives with some other sprite get a ladder picture first.
            if (p.walkIdle != 0 && p.sprite >= 34 && p.sprite <= 36) return p.sprite;
            return LadderSprite(f);
        default: return p.sprite;
    }
}

// The order of the calls matters, since each render state holds until it is set again. Decorations
// are drawn unlit, blocks lit, and the sprites after them with neither light nor fog.
void DrawPlayScene() {
    using namespace plat;
    DrawSky();
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 0);
    DrawDecorations();
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 1);
    DrawBlocks();
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 0);
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 0);
    DrawTileSprites();
    DrawRope();
    DrawItems();
    DrawObjects();
    DrawEffects();
    // This can do more than draw: when a miss or clear sequence ends, it changes the scene and may
    // start a stage, and the calls below then read the new state.
    DrawPlayer();
    DrawRopeHook();
    DrawTufts();
    // The grate frames get fog again, like the cubes they lie on, but stay unlit.
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 1);
    DrawBlockFrames();
    if (g_IdleFrames > IDLE_FOR_MAP && g_Player.mode != PLAYER_MISS && g_Player.mode != PLAYER_CLEAR) DrawMapOverlay();
    g_pd3dDevice->SetRenderState(D3DRS_LIGHTING, 1);
    g_pd3dDevice->SetRenderState(D3DRS_FOGENABLE, 1);
    DrawHud();
}

void DrawDecorations() {
    for (const Decoration& d : g_Decorations)
        DrawSprite3D(g_StageInfo.decorSprite, ViewX(d.x), ViewY(d.y), d.depth, 4.0f, 4.0f, 0.0f);
}

void DrawBlocks() {
    using namespace plat;
    g_pd3dDevice->SetFVF(CUBE_FVF);
    // Cube 1's texture is set once and serves for the whole loop.
    g_pd3dDevice->SetTexture(0, g_CubeModels[1].texture);
    ForViewCells([](int i, int j) {
        int m = GetCubeModelAt(i, j);
        if (m == 0) return;
        D3DXMATRIX world;
        D3DXMatrixTranslation(&world, static_cast<float>(CELL * i) - g_Player.x + 32.0f,
                              -(static_cast<float>(CELL * j) - g_Player.y + 32.0f), 0.0f);
        g_pd3dDevice->SetTransform(D3DTS_WORLD, &world);
        // A bumped block swells and wobbles back over 30 drawn frames.
        const bool inside = i >= 0 && i < g_StageInfo.width && j >= 0 && j < g_StageInfo.height;
        // The cells on the ring around the stage have cubes too, but an index of -1 must not reach
        // the grid, so they count as not bumped.
        const int b = inside ? g_StageGrid[LAYER_BUMP][i][j] : 0;
        if (b > 0) {
            // The swing fades with b: at b = 30 the scale is 2 * 0.375 + 1 = 1.75, at b = 15 about
            // 1.25, and it nears 1 as b runs out.
            BumpCubeModel(static_cast<float>((std::cos((30 - b) * 0.5) + 1) * (b * 0.0125) + 1));
            // The drawing itself counts the bump down, so it goes on while the pause menu is open
            // and stands still for a cell outside the view.
            g_StageGrid[LAYER_BUMP][i][j] = b - 1;
            // Slot 0 holds the shape just scaled. The next bumped cell overwrites it, so the
            // scaling and the drawing of a cell must stay together.
            m = 0;
        }
        DrawCubeFaces(m, i, j);
    });
}

void DrawTileSprites() {
    ForViewCells([](int i, int j) {
        if (!InGrid(i, j)) return;
        // The no-hook mark comes from its own layer, so a cell can show it together with a tile
        // sprite.
        if (g_StageGrid[LAYER_NOHOOK][i][j] == NOHOOK_FLAG)
            DrawSprite3D(SPRITE_NO_HOOK, CellX(i), CellY(j), TILE_Z, 1.0f, 1.0f, 0.0f);
        float scale = 1.0f;
        const int sprite = TileSprite(g_StageGrid[LAYER_TILES][i][j], &scale);
        if (sprite != 0) DrawSprite3D(sprite, CellX(i), CellY(j), TILE_Z, scale, scale, 0.0f);
    });
}

// Tufts come after the heroine and at a negative z, so they cover her, who is drawn at z = 0.
void DrawTufts() {
    ForViewCells([](int i, int j) {
        if (InGrid(i, j) && g_StageGrid[LAYER_DECOR][i][j] == DECOR_TUFT)
            DrawSprite3D(SPRITE_TUFT, CellX(i), CellY(j), TUFT_Z, 2.0f, 2.0f, 0.0f);
    });
}

void DrawBlockFrames() {
    ForViewCells([](int i, int j) {
        if (GetCubeModelAt(i, j) != 3) return;
        // f is the cell's left edge and g its bottom edge in view coordinates, where y points up;
        // hence the further CELL taken from g.
        const float f = static_cast<float>(CELL * i) - g_Player.x;
        const float g = -(static_cast<float>(CELL * j) - g_Player.y) - CELL;
        auto edge = [&](int k, float x, float y) { DrawSprite3D(SPRITE_GRATE_LEFT + k, x, y, FRAME_Z, 1, 1, 0); };
        // An edge piece is drawn where the neighbour cell has no cube, so adjoining grates share
        // one outline. The pieces lie outside the cell, with 16 units allowed for the left and
        // bottom ones.
        if (GetCubeModelAt(i - 1, j) == 0) edge(0, f - 16.0f, g);
        if (GetCubeModelAt(i, j - 1) == 0) edge(1, f, g + CELL);
        edge(4, f, g);
        if (GetCubeModelAt(i + 1, j) == 0) edge(2, f + CELL, g);
        if (GetCubeModelAt(i, j + 1) == 0) edge(3, f, g - 16.0f);
    });
}

void DrawRope() {
    const PlayerState& p = g_Player;
    if (p.ropeMode == ROPE_NONE) return;
    const int n = p.nodeCount;
    // The even nodes behind, then the odd ones, each turned along the rope.
    for (int pass = 0; pass < 2; ++pass) {
        const int sprite = pass == 0 ? SPRITE_LINK_EVEN : SPRITE_LINK_ODD;
        const float z = pass == 0 ? 2.0f : 1.0f;
        // The first and last nodes get no link, because the angle needs a neighbour on both sides.
        // With n = 6 the passes draw nodes 2, 4 and then 1, 3; with n below 3 nothing is drawn.
        for (int i = pass == 0 ? 2 : 1; i < n - 1; i += 2) {
            const RopeNode& a = g_Rope.nodes[i - 1];
            const RopeNode& b = g_Rope.nodes[i + 1];
            const RopeNode& node = g_Rope.nodes[i];
            DrawSprite3D(sprite, ViewX(node.x), ViewY(node.y), z, 1.0f, 1.0f, RopeAngle(b.x - a.x, b.y - a.y));
        }
    }
}

// Kept on purpose: KEPT-AND-MENDED.md [tindra-hook-marker]
void DrawRopeHook() {
    const PlayerState& p = g_Player;
    // The same anchor position carries the aiming mark while no rope is out or it is being drawn
    // in, and the hook otherwise.
    const int sprite = p.ropeMode == ROPE_NONE || p.ropeMode == ROPE_RETRACTING ? SPRITE_AIM : SPRITE_HOOK;
    float angle = 0.0f;
    if (p.mode == PLAYER_AIR_ROPE || p.mode == PLAYER_GROUND_ROPE) {
        // The hook is turned from the anchor towards the last node but one. This needs at least
        // two nodes whenever the mode is one of the rope modes.
        const RopeNode& toward = g_Rope.nodes[p.nodeCount - 2];
        angle = RopeAngle(toward.x - g_Rope.anchorX, toward.y - g_Rope.anchorY);
    }
    const float x = ViewX(g_Rope.anchorX), y = ViewY(g_Rope.anchorY);
    DrawSprite3D(sprite, x, y, 0.0f, 1.0f, 1.0f, angle);
    if (g_Rope.noHook == 1) DrawSprite3D(SPRITE_NO_HOOK_AIM, x, y, 0.0f, 1.0f, 1.0f, 0.0f);
}

void DrawItems() {
    // Slot 0 is left out, as in the loops over objects and effects.
    for (int k = 1; k < ITEM_SLOTS; ++k)
        if (g_Items[k].present)
            DrawSprite3D(SPRITE_ITEM, ViewX(g_Items[k].x), ViewY(g_Items[k].y), 0.0f, 1.0f, 1.0f, 0.0f);
}

void DrawObjects() {
    for (int k = 1; k < OBJECT_SLOTS; ++k) {
        const StageObject& o = g_Objects[k];
        const float b = ViewX(o.x), c = ViewY(o.y);
        switch (o.type) {
            case OBJECT_FLYER:
            case OBJECT_SHOOTER:
            case OBJECT_BOUNCER:
            case OBJECT_CUTTING_BOUNCER: {
                if (o.dead != 0.0f) break;
                // The shadow lies two units towards the heroine.
                const float r = std::sqrt(b * b + c * c);
                // The heroine is at the origin, so shortening (b, c) by 2 moves the shadow towards
                // her: (30, 40) has r = 50 and becomes (28.8, 38.4). The test for 0 avoids a
                // division by zero.
                const float sx = r == 0.0f ? b : b - 2.0f * b / r, sy = r == 0.0f ? c : c - 2.0f * c / r;
                DrawSprite3D(SPRITE_SHADOW, sx, sy, 0.0f, 1.0f, 1.0f, 0.0f);
                DrawSprite3D(o.sprite, b, c, 0.0f, 1.0f, 1.0f, 0.0f);
                break;
            }
            case OBJECT_WALL_SAW: DrawSprite3D(SPRITE_SAW, b, c, 0.0f, 2.0f, 2.0f, o.angle); break;
            case OBJECT_BULLET:
                // The bullet changes between two neighbouring pictures every 2 frames.
                DrawSprite3D((g_SceneFrames / 2) % 2 == 0 ? SPRITE_BULLET : SPRITE_BULLET + 1, b, c, 0.0f, 1.0f, 1.0f,
                             o.angle);
                break;
            default: break;
        }
    }
}

void DrawEffects() {
    for (int k = 1; k < EFFECT_SLOTS; ++k) {
        const Effect& e = g_Effects[k];
        const float x = ViewX(e.x), y = ViewY(e.y);
        switch (e.kind) {
            case EFFECT_DEBRIS: DrawSprite3D(SPRITE_DEBRIS, x, y, 0.0f, e.scale, e.scale, e.spin); break;
            case EFFECT_SPARKLE: {
                // A life of 20 gives full size, a life of 10 half size.
                const float s = e.life * 0.05f;
                DrawSprite3D(SPRITE_SPARKLE, x, y, 0.0f, s, s, 0.0f);
                break;
            }
            case EFFECT_RING: DrawSprite3D(SPRITE_RING, x, y, 0.0f, e.scale, e.scale, e.spin); break;
            case EFFECT_SPARK: DrawSprite3D(SPRITE_SPARK, x, y, 0.0f, 1.0f, 1.0f, 0.0f); break;
            default: break;
        }
    }
}

void DrawPlayer() {
    PlayerState& p = g_Player;
    if (p.mode == PLAYER_MISS) {
        // False means the sequence has ended and another scene or a fresh stage is set, so the
        // heroine's old picture must not be drawn.
        if (!StepMissSequence()) return;
        if (p.timeSeconds == 0 && p.timeTenths == 0) DrawSprite2D(SPRITE_TIME_OUT, 320.0f, 240.0f, 1.0f, 1.0f);
    } else if (p.mode == PLAYER_CLEAR) {
        if (!StepClearSequence()) return;
        DrawSprite2D(SPRITE_CLEAR, 320.0f, 240.0f, 1.0f, 1.0f);
        // Kept on purpose: KEPT-AND-MENDED.md [tindra-record-in-playback]
        if (BeatsStoredTime()) {
            // Shrinks from ten times its size, centred on the screen.
            const float r = p.stateFrames == 0 ? 10.0f : 10.0f / static_cast<float>(p.stateFrames);
            DrawSprite2D(SPRITE_NEW_RECORD, 320.0f - 96.0f * (r - 1.0f), 240.0f - 24.0f * (r - 1.0f), r, r);
        }
    }
    // The choice is kept because the next frame may fall back on it.
    p.sprite = ChoosePlayerSprite();
    DrawSprite3D(p.sprite, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
}

void DrawMapOverlay() {
    const float w = static_cast<float>(g_StageInfo.width), h = static_cast<float>(g_StageInfo.height);
    // The panel fades in by one alpha step a frame, from 1 at a count of 101 to 155 at 255 and
    // beyond. A count below 100 would give a negative alpha, so the caller's test is needed.
    const int alpha = g_IdleFrames >= 255 ? 155 : g_IdleFrames - 100;
    const std::uint32_t colour = (static_cast<std::uint32_t>(alpha) << 24) | 0xFFFFFFu;
    // The overlay rewrites the corners of the shared sprite quad at each call, since its size
    // depends on the stage: 8 units a cell, centred on the heroine. A stage 20 cells wide gives x
    // from -80 to 80.
    SpriteVertex* v = g_SpriteQuads[SPRITE_MAP].vertices;
    const float corners[4][2] = {{-4 * w, -4 * h}, {-4 * w, 4 * h}, {4 * w, 4 * h}, {4 * w, -4 * h}};
    for (int k = 0; k < 4; ++k) {
        v[k].x = corners[k][0];
        v[k].y = corners[k][1];
        v[k].z = 0.0f;
        v[k].diffuse = colour;
    }
    DrawSprite3D(SPRITE_MAP, 0.0f, 0.0f, OVERLAY_Z, 1.0f, 1.0f, 0.0f);
    if ((g_SceneFrames / 16) % 2 != 0) return;  // the dots blink
    const PlayerState& p = g_Player;
    // A cell is 64 stage units and 8 map units, hence the division by 8. In a stage 20 cells wide,
    // x = 640 lands at 80 - 80 = 0, the middle.
    DrawSprite3D(SPRITE_MAP_HEROINE, p.x / 8 - 4 * w, 4 * h - p.y / 8, OVERLAY_DOT_Z, 1.0f, 1.0f, 0.0f);
    for (int k = 1; k < ITEM_SLOTS; ++k)
        if (g_Items[k].present)
            DrawSprite3D(SPRITE_MAP_ITEM, g_Items[k].x / 8 - 4 * w, 4 * h - g_Items[k].y / 8, OVERLAY_DOT_Z, 1.0f, 1.0f,
                         0.0f);
}

void DrawHud() {
    const PlayerState& p = g_Player;
    DrawSprite2D(SPRITE_HUD_LEFT, 16, 16, 1, 1);
    DrawSprite2D(SPRITE_HUD_RIGHT, 376, 16, 1, 1);
    DrawSprite2D(SPRITE_POINT, 350, 28, 1, 1);
    DrawSprite2D(SPRITE_HUD_STAGE, 600, 440, 1, 1);
    DrawSprite2D(SPRITE_POINT, 580, 28, 1, 1);
    // The life being played is not shown.
    for (int i = g_Lives - 1; i >= 1; --i) DrawSprite2D(SPRITE_LIFE, static_cast<float>(32 * i), 448, 1, 1);
    const ReplaySlot& best = g_ReplayBlock.slots[p.stage];
    DrawNumberSprites(p.itemsLeft, 6, 164, 45, 0.4f, 0.4f);
    DrawNumberSprites(p.timeSeconds, 3, 344, 45, 0.6f, 1.0f);
    DrawNumberSprites(p.timeTenths, 1, 380, 45, 0.4f, 0.4f);
    DrawNumberSprites(p.stage, 2, 570, 436, 1.2f, 1.2f);
    DrawNumberSprites(best.bestSeconds, 3, 584, 45, 0.4f, 0.4f);
    DrawNumberSprites(best.bestTenths, 1, 610, 45, 0.4f, 0.4f);
    if (g_ReplayFlag == 1) DrawTextCentred(336, 248, "REPLAY", 0xFFFFFFFF, 6);
    if (g_PauseMenu != 0) {
        DrawSprite2D(SPRITE_PAUSE, 320, 240, 1, 1);
        // The menu value selects the row: 1 puts the cursor at y = 234, 2 at y = 260.
        DrawSprite2D(SPRITE_CURSOR, 277, static_cast<float>(26 * g_PauseMenu + 208), 0.5f, 0.5f);
    }
}
