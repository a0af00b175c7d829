// The capture scene: the enclosed cells flash and catch the sparks inside,
// the ring burns along the loop's chains and catches what stands on it, the
// caught pop into new sparks, and the loop is scored.
#include <cstdlib>

#include "orvanne.h"
#include "platform/core.h"
#include "shell2d.h"
#include "sound_slots.h"

// Plays the capture as counters that advance once per CaptureFrame, until no step reports itself
// busy and EndCapture settles the score and picks the next scene. g_Enclosed holds the flash
// counter of each cell and g_Ring the burn counter of each ring unit. A unit that burns out hands
// objects to CaptureObject, RunCaughtObjects turns them into pops and then sparks, and
// RunBornSparks moves those. Each handover happens in a frame that already counts as busy, so the
// scene can't end between two stages.
int g_ComboStep = 0, g_ComboSum = 0, g_ComboCount = 0, g_ComboSumX = 0, g_ComboSumY = 0;
int g_LoopScore = 0, g_EggsCaught = 0, g_ChasersCaught = 0, g_FastChasersCaught = 0, g_WalkersCaught = 0;
int g_WanderersCaught = 0, g_ComboTotal = 0;
// Indexed by spark state minus 2, like kPoints in CatchSpark.
int g_SparksCaught[6] = {};
int g_CluesSolved = 0, g_LinkBonusTotal = 0, g_LinkCount = 0;

namespace {

// A ring unit is 16 pixels, so four units make one 64-pixel edge, and a unit with both coordinates
// divisible by 4 lies on a node.
int RingScreenX(int x) { return 64 + 16 * x; }
int RingScreenY(int y) { return 48 + 16 * y; }

// A spark caught by a flashing cell: its points or its item.
void CatchSpark(Spark& s) {
    static const int kPoints[6] = {10, 20, 40, 80, 160, 5};
    // Sparks keep their place in half pixels, hence the halving here and the doubling at
    // SpawnSpark.
    const int sx = s.x / 2, sy = s.y / 2;
    if (s.state >= 2 && s.state <= 7) {
        ++g_SparksCaught[s.state - 2];
        g_Score += kPoints[s.state - 2];
        AddPopup(sx, sy, kPoints[s.state - 2], POPUP_NUMBER);
    } else if (s.state == SPARK_ONE_UP) {
        ++g_Lives;
        AddPopup(sx, sy, 0, POPUP_ONE_UP);
    } else if (s.state == SPARK_TIME) {
        g_TimeLeft += 2000;
        AddPopup(sx, sy, 0, POPUP_TIME);
    }
    // The state changes last because the points above are chosen by it. The timer restarts since
    // RunBornSparks counts the fade with it.
    s.state = SPARK_VANISHING;
    s.timer = 0;
}

// The cells of the loop flash for 20 frames and catch the sparks on their 21st.
bool FlashCells() {
    bool busy = false;
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            std::int32_t& v = g_Enclosed[CellIndex(c, r)];
            if (v < 2) continue;
            const int old = v++;
            // A counter that starts at 2 is busy for the old values 2 to 21, which makes 20
            // frames; the old value 22 falls through to the catch.
            if (old < 22) {
                busy = true;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) DrawSprite(180 + v % 11, (c + 1) * 64 + 16 * i, 48 + 64 * r + 16 * j);
                continue;
            }
            // 1 ends the flash but is still not 0, so EndCapture counts the cell as enclosed.
            v = 1;
            for (Spark& s : g_Sparks) {
                // Kept on purpose: KEPT-AND-MENDED.md [orvanne-capture-catches-all]
                if (s.state < 2) continue;
                const int px = s.x / 2 - 64, py = s.y / 2 - 48;
                // The bounds give each pixel to one cell: s.x = 400 is pixel 200, less 64 is 136,
                // which lies in column 2 (128 to 191).
                if (px < 64 * c || px > 64 * c + 63 || py < 64 * r || py > 64 * r + 63) continue;
                CatchSpark(s);
                busy = true;
            }
        }
    return busy;
}

// A wanderer can be caught here only while its stun timer runs; eggs and the other creatures need
// no such condition.
bool CatchableOnRing(const GameObject& o) {
    switch (o.kind) {
        case OBJ_EGG_CHASER:
        case OBJ_EGG_WALKERS:
        case OBJ_EGG_WANDERER:
        case OBJ_EGG_SLOW_CHASER:
        case OBJ_EGG_FAST_CHASER:
        case OBJ_CHASER:
        case OBJ_SLOW_CHASER:
        case OBJ_FAST_CHASER:
        case OBJ_WALKER: return true;
        case OBJ_WANDERER: return o.timer != 0;
        default: return false;
    }
}

// A ring unit burns out: it catches what stands on it and its chain falls back.
void BurnOut(int x, int y) {
    // Ring units to board coordinates: a multiple of 4 becomes an even node coordinate, the three
    // units between become the odd one of the edge. x = 8 gives 4, and x = 5, 6 or 7 gives 3.
    const int gx = 2 * (x / 4) + (x % 4 != 0), gy = 2 * (y / 4) + (y % 4 != 0);
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        GameObject& o = g_Objects[i];
        // The coarse test on grid positions comes first; the pixel distance below then decides.
        if (!CatchableOnRing(o) || std::abs(o.x - gx) > 1 || std::abs(o.y - gy) > 1) continue;
        int sx = 0, sy = 0;
        if (!GridToScreen(o.x, o.y, o.progress, &sx, &sy)) continue;
        if (std::abs(sx - RingScreenX(x)) >= 16 || std::abs(sy - RingScreenY(y)) >= 16) continue;
        // Each further catch is worth 100 more than the one before: from a step of 100, three
        // catches add 100 + 200 + 300 = 600.
        g_ComboSum += g_ComboStep;
        g_ComboStep += 100;
        g_ComboSumX += o.x;
        g_ComboSumY += o.y;
        ++g_ComboCount;
        // This changes the kind to one CatchableOnRing refuses, so a neighbouring unit that burns
        // out later can't count the object again.
        CaptureObject(i);
    }
    // 0 is final: BurnRing skips it, and fire spreads only to units at 1.
    g_Ring[x][y] = 0;
    std::int32_t* edge = nullptr;
    if (x % 4 != 0 && y % 4 == 0)
        edge = &g_Board[2 * (x / 4) + 1][y / 2];
    else if (x % 4 == 0 && y % 4 != 0)
        edge = &g_Board[x / 2][2 * (y / 4) + 1];
    // Three units share one edge. Once one of them has changed it away from EDGE_CHAIN, the others
    // leave it alone.
    if (edge && *edge == EDGE_CHAIN) *edge = plat::rand() % 2 + 1;
}

// A unit waits at 1 and burns from 2 on. Both loops run upwards, so a right or lower neighbour lit
// in this pass is also advanced in it, while a left or upper one waits for the next frame; the
// fire therefore runs faster to the right and down.
bool BurnRing() {
    bool busy = false;
    for (int x = 0; x < RING_W; ++x)
        for (int y = 0; y < RING_H; ++y) {
            std::int32_t& v = g_Ring[x][y];
            if (v < 2) continue;
            busy = true;
            if (v == 3) {
                if (x > 0 && g_Ring[x - 1][y] == 1) g_Ring[x - 1][y] = 2;
                if (y > 0 && g_Ring[x][y - 1] == 1) g_Ring[x][y - 1] = 2;
                if (x < RING_W - 1 && g_Ring[x + 1][y] == 1) g_Ring[x + 1][y] = 2;
                if (y < RING_H - 1 && g_Ring[x][y + 1] == 1) g_Ring[x][y + 1] = 2;
            }
            // From 2 it takes 16 passes to reach 18, where BurnOut resets the unit to 0.
            if (++v >= 18) BurnOut(x, y);
        }
    return busy;
}

// The part of an edge sprite (80 pixels long) that ring unit k (1..3) covers.
void EdgeSlice(int sprite, int k, bool horizontal, int nodeX, int nodeY) {
    // The outer pieces are 32 pixels and the middle one 16, which adds up to the sprite's 80.
    // Entry 0 is a filler so that k can index directly.
    static const int kFrom[4] = {0, 0, 32, 48}, kTo[4] = {0, 32, 48, 80};
    const SpriteDef& d = g_SpriteTable[sprite];
    const int left = d.left, top = d.top;
    if (horizontal)
        DrawSheetRect(left + kFrom[k], top, left + kTo[k], d.bottom, nodeX - d.hotX + kFrom[k], nodeY - d.hotY);
    else
        DrawSheetRect(left, top + kFrom[k], d.right, top + kTo[k], nodeX - d.hotX, nodeY - d.hotY + kFrom[k]);
}

// -1 means there is nothing to draw, as for an unlit edge.
int EdgeSprite(int state, bool horizontal) {
    switch (state) {
        case EDGE_LIT: return horizontal ? 44 : 43;
        case EDGE_CHAIN: return horizontal ? 49 : 45;
        case EDGE_FIXED: return horizontal ? 52 : 48;
        default: return -1;
    }
}

// The board's edges piece by piece, burning units in their place.
void DrawBurningBoard() {
    for (int y = 48; y <= 432; y += 64)
        for (int x = 64; x <= 576; x += 64) DrawSprite(53, x, y);
    for (int x = 0; x < RING_W; ++x)
        for (int y = 0; y < RING_H; ++y) {
            const int v = g_Ring[x][y];
            if (v >= 2) continue;
            const bool horizontal = x % 4 != 0 && y % 4 == 0, vertical = x % 4 == 0 && y % 4 != 0;
            if (!horizontal && !vertical) continue;
            const int state = horizontal ? g_Board[2 * (x / 4) + 1][y / 2] : g_Board[x / 2][2 * (y / 4) + 1];
            const int sprite = EdgeSprite(state, horizontal);
            if (sprite < 0) continue;
            // x - x % 4 is the node at the edge's start: unit 6 is piece 2 of the edge that starts
            // at unit 4, pixel 128.
            if (horizontal)
                EdgeSlice(sprite, x % 4, true, RingScreenX(x - x % 4), RingScreenY(y));
            else
                EdgeSlice(sprite, y % 4, false, RingScreenX(x), RingScreenY(y - y % 4));
        }
    // Burning units come in a second pass so that no edge piece covers them.
    for (int x = 0; x < RING_W; ++x)
        for (int y = 0; y < RING_H; ++y)
            if (g_Ring[x][y] >= 2) DrawSprite(59 + g_Ring[x][y], RingScreenX(x), RingScreenY(y));
}

// What the loop caught: creatures jump, then everything pops into a spark.
bool RunCaughtObjects() {
    bool busy = false;
    for (GameObject& o : g_Objects) {
        // A walker that bursts by itself becomes OBJ_POP without this flag, so it is left alone
        // here.
        if (!o.captured) continue;
        busy = true;
        if (o.kind == OBJ_POP) {
            const int old = o.timer++;
            // Counted from 0, the pop shows for 32 frames, sprites 107 down to 99, and becomes a
            // spark on the 33rd.
            if (old > 31) {
                int sx = 0, sy = 0;
                GridToScreen(o.x, o.y, o.progress, &sx, &sy);
                g_Score += o.points;
                AddPopup(sx - 16, sy, o.points, POPUP_NUMBER);
                // Kept on purpose: KEPT-AND-MENDED.md [orvanne-pop-draws]
                const int direction = plat::rand() % 8;
                const int roll = plat::rand() % 200;
                // Of 200 rolls, 0 gives the one-up and 1 to 10 the time item; the other 189 give
                // an ordinary spark.
                const int state = roll == 0 ? SPARK_ONE_UP_BORN : (roll <= 10 ? SPARK_TIME_BORN : SPARK_BORN);
                SpawnSpark(state, direction, 2 * sx, 2 * sy);
                o.kind = OBJ_NONE;
                o.captured = 0;
            }
            o.sprite = 107 - o.timer / 4;
        } else if (o.kind == OBJ_CAUGHT_CHASER || o.kind == OBJ_CAUGHT_WALKER || o.kind == OBJ_CAUGHT_WANDERER ||
                   o.kind == OBJ_CAUGHT_SLOW_CHASER || o.kind == OBJ_CAUGHT_FAST_CHASER) {
            // The jump lasts 23 frames and the 24th starts the pop. DrawObjects uses this timer as
            // an index into g_JumpOffsets, so a longer jump needs a longer table.
            if (o.timer++ > 22) {
                o.kind = OBJ_POP;
                o.timer = 0;
            }
        }
    }
    return busy;
}

// Sparks hopping out of a pop, and sparks fading where a cell caught them.
bool RunBornSparks() {
    bool busy = false;
    for (Spark& s : g_Sparks) {
        if (s.state == SPARK_BORN || s.state == SPARK_ONE_UP_BORN || s.state == SPARK_TIME_BORN) {
            busy = true;
            ++s.timer;
            s.x += s.dx;
            s.y += s.dy;
            const int sprite = s.state == SPARK_BORN ? 80 : (s.state == SPARK_ONE_UP_BORN ? 89 : 90);
            // The hop shifts only the picture; s.y itself keeps to the straight path.
            DrawSprite(sprite, s.x / 2, s.y / 2 + g_HopOffsets[s.timer]);
            // Kept on purpose: KEPT-AND-MENDED.md [orvanne-growth-timer]
            // The birth ends in its state alone: the timer goes on as the
            // growth timer, so the spark, which appeared in the frame its pop
            // ended, becomes level 3 on its 1001st update: these 18 birth
            // frames, then 983 play frames (no other scene moves it).
            if (s.timer >= 18)
                s.state = s.state == SPARK_BORN ? 2 : (s.state == SPARK_ONE_UP_BORN ? SPARK_ONE_UP : SPARK_TIME);
        } else if (s.state == SPARK_VANISHING) {
            busy = true;
            ++s.timer;
            DrawSprite(290 + s.timer / 4, s.x / 2, s.y / 2);
            // From 0 the fade runs 44 frames, and then the slot is free again.
            if (s.timer >= 44) s.state = SPARK_FREE;
        }
    }
    return busy;
}

// The capture is over: combo, solved clues and the loop's own points.
void EndCapture() {
    if (g_ComboCount >= 2) {
        // The mean place of the catches. Multiplying before dividing keeps the fraction: columns 4
        // and 5 give 32 * 9 / 2 = 144, not 128.
        const int x = 32 * g_ComboSumX / g_ComboCount, y = 32 * g_ComboSumY / g_ComboCount + 48;
        AddPopup(x + 24, y, g_ComboCount, POPUP_COMBO);
        g_Score += g_ComboSum;
        g_ComboTotal += g_ComboSum;
        AddPopup(x + 96, y, g_ComboSum, POPUP_RISING);
    }
    int solved = 0, enclosed = 0, sumC = 0, sumR = 0;
    for (int c = 0; c < CELL_COLUMNS; ++c)
        for (int r = 0; r < CELL_ROWS; ++r) {
            const int i = CellIndex(c, r);
            // A clue above 9 is a solved one. Its cell is set to 2, which the bonus scene looks
            // for, while cells that merely flashed stand at 1.
            if (g_Clues[i] > 9) {
                g_Clues[i] = 0;
                g_Enclosed[i] = 2;
                ++solved;
            }
            if (g_Enclosed[i] != 0) {
                ++enclosed;
                sumC += c;
                sumR += r;
            }
        }
    // Guards the divisions below against an empty count.
    if (enclosed > 0) {
        g_Score += 10 * enclosed;
        g_LoopScore += 10 * enclosed;
        AddPopup(64 * sumC / enclosed + 91, 64 * sumR / enclosed + 85, 10 * enclosed, POPUP_NUMBER);
    }
    if (solved == 0) {
        SetFrame(SCENE_PLAY);
        return;
    }
    g_CluesSolved += solved;
    // Holds this capture's count alone, for the link bonus, while g_CluesSolved keeps adding up.
    g_LinkCount = solved;
    SetFrame(SCENE_BONUS);
}

}  // namespace

void CaptureFrame() {
    DrawBackground();
    DrawClues();
    // The results are joined with |=, which does not short-circuit, so each stage still runs when
    // an earlier one is busy.
    bool busy = FlashCells();
    busy |= BurnRing();
    DrawBurningBoard();
    DrawLight();
    busy |= RunCaughtObjects();
    busy |= RunBornSparks();
    DrawObjects();
    DrawHud();
    DrawSparks();
    DrawPlayer();
    if (!busy) EndCapture();
}

// Kinds not listed, including those already caught, return before any field changes, so a second
// call does no harm.
void CaptureObject(int index) {
    GameObject& o = g_Objects[index];
    switch (o.kind) {
        case OBJ_CHASER:
        case OBJ_SLOW_CHASER:
            o.kind = o.kind == OBJ_CHASER ? OBJ_CAUGHT_CHASER : OBJ_CAUGHT_SLOW_CHASER;
            ++g_ChasersCaught;
            PlaySoundSlot(SOUND_CAUGHT);
            break;
        case OBJ_FAST_CHASER:
            o.kind = OBJ_CAUGHT_FAST_CHASER;
            ++g_FastChasersCaught;
            PlaySoundSlot(SOUND_CAUGHT);
            break;
        case OBJ_WALKER:
            o.kind = OBJ_CAUGHT_WALKER;
            ++g_WalkersCaught;
            // The trail has the same index as its walker; switching it off removes the afterimages
            // at once.
            g_WalkerTrails[index].active = 0;
            PlaySoundSlot(SOUND_CAUGHT);
            break;
        case OBJ_WANDERER:
            o.kind = OBJ_CAUGHT_WANDERER;
            ++g_WanderersCaught;
            PlaySoundSlot(SOUND_CAUGHT);
            break;
        case OBJ_EGG_CHASER:
        case OBJ_EGG_WALKERS:
        case OBJ_EGG_WANDERER:
        case OBJ_EGG_SLOW_CHASER:
        case OBJ_EGG_FAST_CHASER:
            // Eggs skip the jump and pop straight away.
            o.kind = OBJ_POP;
            ++g_EggsCaught;
            PlaySoundSlot(SOUND_BURST);
            break;
        default: return;
    }
    o.captured = 1;
    // The timer held a walker's age or a wanderer's stun, up to 800, and must restart before it
    // counts the jump or pop.
    o.timer = 0;
}
