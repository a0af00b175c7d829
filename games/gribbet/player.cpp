// The player: walking with corner sliding, the three colours, grabbing the
// tile under him by holding a colour key and throwing it by letting go on
// another tile, being caught by a shot and freed by the right key, dying.
#include "gribbet.h"
#include "key_flags.h"
#include "sound_slots.h"
#include "sprite_table.h"

// Each UpdatePlayer call turns the key flags into a direction and a three-bit colour mask, notes
// the tile under the player, and runs the grab and colour logic before the handler of the current
// state. The state lives in globals that other modules also write: ShotHitsPlayer makes him caught
// or dying, and StartRound resets and places him. MovePlayerBox works out a displacement without
// applying it, and UpdateNormal adds it to the position.
int g_PlayerX = 0, g_PlayerY = 0;
int g_PlayerState = PLAYER_NORMAL;
// Counts down from 16 while he is caught and up while he is dying.
int g_PlayerTimer = 0;
int g_PlayerFacing = DIR_NONE;
int g_WalkCount = 0;
int g_PlayerSprite = 0;
int g_ShadowSprite = 0;
int g_PlayerColour = 0;
int g_ColourFlash = 0;
int g_ColourSprite = 0;
int g_CaughtBy = 0;
int g_KeyCombo = 0;
// Frames in a row with the same non-zero colour mask; 0 when no colour key is down.
int g_GrabCount = 0;
int g_GrabTileX = 0, g_GrabTileY = 0;
int g_GrabSprite = 0;
int g_PlayerTileX = 0, g_PlayerTileY = 0;
int g_CursorSprite = 0;

namespace {

constexpr int GRAB_FRAMES = 4;  // frames a colour key is held before the tile is grabbed
constexpr int TRAIL_PIECES = 10;

// The throw: a trail leader that swaps the two tiles 21 frames later, and two
// streams of sparkles between them.
void Throw() {
    const int gx = g_GrabTileX, gy = g_GrabTileY, tx = g_PlayerTileX, ty = g_PlayerTileY;
    const int leader = FindFreeEffect();
    PlaySoundSlot(SOUND_THROW);
    // With no effect row free for the leader, the tiles are swapped and the sums checked at once,
    // so the throw still takes place.
    if (leader == 0) {
        SwapBlocks(tx, ty, gx, gy);
        CheckSums(1);
        return;
    }
    Effect& lead = StartEffect(leader, FX_TRAIL);
    lead.sub = 1;
    lead.counter = -1;
    // The leader holds tile coordinates, the player's tile in x and y and the grabbed one in
    // column and row, while the sparkles below hold pixels.
    lead.x = tx;
    lead.y = ty;
    lead.column = gx;
    lead.row = gy;
    lead.chain = 1;
    for (int k = 0; k < TRAIL_PIECES; ++k) {
        const int from[2][4] = {{gx, gy, tx, ty}, {tx, ty, gx, gy}};
        for (const auto& f : from) {
            const int index = FindFreeEffect();
            if (index == 0) continue;
            Effect& piece = StartEffect(index, FX_TRAIL);
            piece.counter = k;
            // The pieces are spaced by the square of k: k = 5 lies 25/100 of the way along and k =
            // 9 lies 81/100. Multiplying before dividing keeps the fraction in integer arithmetic.
            piece.x = TILE * f[0] + (TILE * (f[2] - f[0]) * k * k) / 100;
            piece.y = TILE * f[1] + (TILE * (f[3] - f[1]) * k * k) / 100;
        }
    }
}

void HandleColourKeys(int mask) {
    if (mask == 0 || g_PlayerState != PLAYER_NORMAL) {
        const bool elsewhere = g_PlayerTileX != g_GrabTileX || g_PlayerTileY != g_GrabTileY;
        // A throw needs all keys released, a finished grab, a normal state and a different tile.
        // Being caught or dying drops the grab without a throw.
        if (g_GrabCount >= GRAB_FRAMES && g_PlayerState == PLAYER_NORMAL && elsewhere) Throw();
        g_GrabCount = 0;
        g_KeyCombo = 0;
        return;
    }
    if (mask == g_KeyCombo) {
        // The equality makes the sound and the choice of tile happen once per hold, on the fourth
        // frame; he can then walk on while the grabbed tile stays fixed.
        if (++g_GrabCount == GRAB_FRAMES) {
            PlaySoundSlot(SOUND_GRAB);
            const Tile t = PixelToTile(g_PlayerX, g_PlayerY);
            g_GrabTileX = t.column;
            g_GrabTileY = t.row;
        }
    } else {
        // Changing the key combination without letting go starts a new count and forgets the
        // earlier grab.
        g_GrabCount = 1;
    }
    g_KeyCombo = mask;
    if (g_GrabCount >= GRAB_FRAMES) g_GrabSprite = SPR_GRAB + (g_GrabCount / 8) % 5;
}

void ChangeColour(int mask) {
    int colour = g_PlayerColour;
    // Mask bits 1, 2 and 4 select colours 1, 2 and 3. Two keys together, such as mask 3, match no
    // branch and leave the colour alone.
    if ((g_PlayerColour != 1 && mask == 1) || (g_PlayerColour != 2 && mask == 2))
        colour = mask;
    else if (g_PlayerColour != 3 && mask == 4)
        colour = 3;
    if (colour != g_PlayerColour) {
        g_PlayerColour = colour;
        g_ColourFlash = 6;
        PlaySoundSlot(SOUND_COLOUR);
    }
    // The count drops in the same call that sets it to 6, so the ring shows base + 3 for two
    // frames (5, 4), base + 2 for three (3, 2, 1), then alternates between two pictures.
    if (g_ColourFlash > 0) --g_ColourFlash;
    if (g_PlayerColour == 0) return;
    const int base = SPR_RING1 + 10 * (g_PlayerColour - 1);
    if (g_ColourFlash >= 4)
        g_ColourSprite = base + 3;
    else if (g_ColourFlash >= 1)
        g_ColourSprite = base + 2;
    else
        g_ColourSprite = base + (g_FrameCount / 8) % 2;
}

// The colour-key bit that frees the player from a shot of `kind`.
int FreeingKey(int kind) { return kind == 5 ? 1 : kind == 6 ? 2 : 4; }

// Kept on purpose: KEPT-AND-MENDED.md [gribbet-caught-key]
void UpdateCaught(int mask) {
    g_PlayerSprite = SPR_CAUGHT;
    // From 16, the first 15 updates read the keys; the sixteenth finds 1 and he dies before they
    // are looked at.
    const int before = g_PlayerTimer--;
    if (before < 2) {
        StartDying();
        return;
    }
    const int key = FreeingKey(g_CaughtBy);
    // Any key besides the freeing one kills, even together with it. For a shot of kind 6 the key
    // is 2: mask 2 frees him, mask 3 kills him and mask 0 lets the timer run.
    if ((mask & ~key) != 0)
        StartDying();
    else if (mask == key)
        g_PlayerState = PLAYER_NORMAL;
}

void UpdateDying() {
    ++g_PlayerTimer;
    g_PlayerSprite = SPR_DYING + g_PlayerTimer / 4;
    // Thirteen pictures of four frames each: a timer started at 0 gets here on the 52nd update.
    if (g_PlayerTimer / 4 >= 13) {
        g_PlayerSprite = SPR_DYING_LAST;
        SetFrame(SCENE_MISS);
    }
}

int FacingBase(int facing) {
    switch (facing) {
        case DIR_LEFT: return SPR_WALK_LEFT;
        case DIR_UP: return SPR_WALK_UP;
        case DIR_RIGHT: return SPR_WALK_RIGHT;
        default: return SPR_WALK_DOWN;
    }
}

void UpdateNormal(int dx, int dy) {
    // Kept on purpose: KEPT-AND-MENDED.md [gribbet-clock-before-decrement]
    if (g_TimeLeft-- <= 0) {
        // MissFrame tells "TIME OVER" from "YOU FAILED" by a zero here, so the -1 left by the
        // decrement must not remain.
        g_TimeLeft = 0;
        g_PlayerState = PLAYER_DYING;  // time over: no sound, the timer as it stands
    }
    if (dx != 0 || dy != 0) {
        const BoxMove m = MovePlayerBox(dx, dy, PLAYER_SPEED, g_PlayerX, g_PlayerY);
        if (m.mx != 0 || m.my != 0) {
            g_PlayerX += m.mx;
            g_PlayerY += m.my;
            // Facing follows the movement made, not the key, so he turns along a corner slide.
            // Sideways wins on a diagonal.
            g_PlayerFacing = m.mx < 0 ? DIR_LEFT : m.mx > 0 ? DIR_RIGHT : m.my < 0 ? DIR_UP : DIR_DOWN;
            ++g_WalkCount;
        }
    }
    if (g_PlayerFacing != DIR_NONE) g_PlayerSprite = FacingBase(g_PlayerFacing) + (g_WalkCount / 6) % 8;
    g_ShadowSprite = SPR_SHADOW;
}

bool Blocked(int x, int y) {
    const Tile t = PixelToTile(x, y);
    return IsWallTile(t.column, t.row);
}

}  // namespace

// The position becomes 0, 0 here, so StartRound must set the starting place after this call.
void ResetPlayer() {
    g_PlayerX = g_PlayerY = 0;
    g_PlayerState = PLAYER_NORMAL;
    g_PlayerTimer = 0;
    g_PlayerFacing = DIR_NONE;
    g_WalkCount = 0;
    g_PlayerSprite = SPR_WALK_DOWN;
    g_ShadowSprite = 0;
    g_PlayerColour = 0;
    g_ColourFlash = 0;
    g_ColourSprite = 0;
    g_CaughtBy = 0;
    g_KeyCombo = 0;
    g_GrabCount = 0;
    g_GrabTileX = g_GrabTileY = 0;
    g_GrabSprite = 0;
    g_PlayerTileX = g_PlayerTileY = 0;
    g_CursorSprite = 0;
}

void StartDying() {
    g_PlayerTimer = 0;
    g_PlayerState = PLAYER_DYING;
    PlaySoundSlot(SOUND_DYING);
}

void UpdatePlayer() {
    // Left wins over right and up over down when opposing keys are held.
    const int dx = GetInputFlag(FLAG_LEFT) ? -1 : GetInputFlag(FLAG_RIGHT) ? 1 : 0;
    const int dy = GetInputFlag(FLAG_UP) ? -1 : GetInputFlag(FLAG_DOWN) ? 1 : 0;
    const int mask = GetInputFlag(FLAG_COLOUR1) + 2 * GetInputFlag(FLAG_COLOUR2) + 4 * GetInputFlag(FLAG_COLOUR3);
    const Tile here = PixelToTile(g_PlayerX, g_PlayerY);
    g_PlayerTileX = here.column;
    g_PlayerTileY = here.row;
    g_CursorSprite = SPR_CURSOR + (g_FrameCount / 8) % 4;

    HandleColourKeys(mask);
    ChangeColour(mask);
    switch (g_PlayerState) {
        case PLAYER_CAUGHT: UpdateCaught(mask); break;
        case PLAYER_DYING: UpdateDying(); break;
        case PLAYER_NORMAL: UpdateNormal(dx, dy); break;
        default: break;
    }
}

// The player's box reaches from 16 pixels before x and y to 15 after. Both leading corners are
// probed at the place a full step would reach.
BoxMove MovePlayerBox(int dx, int dy, int s, int x, int y) {
    BoxMove m{0, 0};
    if (dx != 0) {
        const int px = dx < 0 ? x - s - 16 : x + s + 15;
        const bool top = Blocked(px, y - 16), bottom = Blocked(px, y + 15);
        if (!top && !bottom) {
            m.mx = dx * s;
        } else if (bottom && !top && dy == 0) {  // slide up past the corner
            // r is how far the box's top edge lies past a tile border. With s = 4 and r = 2 he
            // moves 2 up to line up and spends the other 2 sideways, so the step still totals 4.
            const int r = (y - 16) % TILE;
            if (s <= r)
                m.my = -s;
            else
                m = BoxMove{dx * (s - r), -r};
            return m;
        } else if (top && !bottom && dy == 0) {  // slide down
            const int d = TILE - (y + 16) % TILE;
            if (s <= d)
                m.my = s;
            else
                m = BoxMove{dx * (s - d), d};
            return m;
        }
    }
    // This axis is probed from the starting x, whatever the sideways result was. With keys held on
    // both axes no sliding takes place.
    if (dy != 0) {
        const int py = dy < 0 ? y - s - 16 : y + s + 15;
        const bool left = Blocked(x - 16, py), right = Blocked(x + 15, py);
        if (!left && !right) {
            m.my = dy * s;
        } else if (right && !left && dx == 0) {  // slide left
            const int r = (x - 16) % TILE;
            if (s <= r)
                m.mx = -s;
            else
                m = BoxMove{-r, dy * (s - r)};
        } else if (left && !right && dx == 0) {  // slide right
            const int d = TILE - (x + 16) % TILE;
            if (s <= d)
                m.mx = s;
            else
                m = BoxMove{d, dy * (s - d)};
        }
    }
    return m;
}
