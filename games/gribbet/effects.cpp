// One frame of every effect in the pool: score digits, the thrown block's
// trail, clearing and knocked blocks, debris, new blocks, the round-clear
// delay, items and their texts, bonus blocks opening.
//
// A clear, a knock or an opening moves with its block when a throw swaps it
// (SwapBlocks); a new block stays on its tile. Either acts when it completes
// only if its tile still holds what it works on (another effect may have
// cleared the block, a throw may have carried the hole off); otherwise it
// just ends, a clear, knock or opening freeing the tile's busy value.
#include <cmath>

#include "gribbet.h"
#include "platform/core.h"
#include "sound_slots.h"
#include "sprite_table.h"

namespace {

constexpr double kItemBob = 0.0698111111111111;  // radians per frame of an item's bob

int& BlockOf(const Effect& e) { return g_BlockMap[e.column][e.row]; }
int& BusyOf(const Effect& e) { return g_BusyMap[e.column][e.row]; }
bool HoldsNumber(const Effect& e) { return BlockOf(e) >= 1 && BlockOf(e) <= 9; }

int BlinkSprite(int sprite) { return g_FrameCount % 2 == 0 ? sprite : SPR_EMPTY; }

void Rise(Effect& e, int lifetime, int& age) {
    ++age;
    if (age > lifetime) e.kind = FX_FREE;
    if (g_FrameCount % 8 == 0) --e.y;
}

void UpdateTrail(Effect& e) {
    ++e.counter;
    e.sprite = SPR_EMPTY;
    if (e.sub == 1) {
        if (e.counter == 20) {
            const Effect done = e;
            SwapBlocks(done.x, done.y, done.column, done.row);
            e.kind = FX_FREE;
            CheckSums(done.chain);
        }
        return;
    }
    if (e.counter >= 10 && e.counter <= 19) e.sprite = SPR_BLOCK + e.counter;
    if (e.counter > 19) e.kind = FX_FREE;
}

// A completing effect frees its row first; what it then starts may take
// that very row, so it works from a copy.
// Mended: KEPT-AND-MENDED.md [gribbet-effect-checks-tile]
void UpdateClearing(Effect& e) {
    ++e.counter;
    e.sprite = BlinkSprite(SPR_CLEAR_BLINK);
    if (e.counter != 21) return;
    const Effect done = e;
    e.kind = FX_FREE;
    BusyOf(done) = BUSY_FREE;
    if (!HoldsNumber(done)) return;
    BlockOf(done) = 0;
    ScoreClearedBlock(done.column, done.row, done.chain);
    HitNeighbours(done.column, done.row, done.chain);
    PlaySoundSlot(SOUND_CLEAR);
}

// Mended: KEPT-AND-MENDED.md [gribbet-effect-checks-tile]
void UpdateKnocked(Effect& e) {
    ++e.counter;
    e.sprite = BlinkSprite(SPR_BLINK);
    if (e.counter != 21) return;
    const Effect done = e;
    e.kind = FX_FREE;
    BusyOf(done) = BUSY_FREE;
    if (!HoldsNumber(done)) return;
    if (--BlockOf(done) == 0) {
        ScoreClearedBlock(done.column, done.row, done.chain);
        HitNeighbours(done.column, done.row, done.chain);
    }
    CheckSums(done.chain);
}

void UpdateDebris(Effect& e) {
    e.x += e.column;
    e.y += e.row;
    e.height += e.vz;
    --e.vz;
    if (e.height < 0) {
        e.vz = static_cast<int>(-e.vz * 0.5);  // a bounce at half speed
        e.height = 0;
    }
    ++e.counter;
    if (e.counter > 27) e.kind = FX_FREE;
}

// Mended: KEPT-AND-MENDED.md [gribbet-effect-checks-tile]
void UpdateNewBlock(Effect& e) {
    ++e.counter;
    e.sprite = BlinkSprite(SPR_NEW_BLOCK_BLINK);
    if (e.counter != 21) return;
    e.kind = FX_FREE;
    if (BlockOf(e) != BLOCK_HOLE) return;
    BlockOf(e) = plat::rand() % 2 == 0 ? plat::rand() % 5 + 1 : BLOCK_BONUS;
    BusyOf(e) = BUSY_FREE;
    CheckSums(1);
}

void UpdateClearDelay(Effect& e) {
    ++e.counter;
    plat::Sleep(30);  // the last moments of a round run in slow motion
    if (e.counter >= 51 && g_PlayerState != PLAYER_DYING) {
        e.kind = FX_FREE;
        SetFrame(SCENE_CLEAR);
    }
}

void AddTextPopup(int sprite, int x, int y) {
    const int index = FindFreeEffect();
    if (index == 0) return;
    Effect& text = StartEffect(index, FX_TEXT);
    text.sprite = sprite;
    text.x = x;
    text.y = y;
}

void CollectItem(Effect& item) {
    const Effect e = item;
    item.kind = FX_FREE;
    switch (e.sub) {
        case ITEM_POINTS20:
        case ITEM_POINTS200: {
            const int points = e.sub == ITEM_POINTS20 ? 20 : 200;
            PlaySoundSlot(SOUND_POINTS);
            AddScorePopup(points, e.x + 16, e.y - 8);
            g_Score += points;
            break;
        }
        case ITEM_1UP:
            PlaySoundSlot(SOUND_EXTRA);
            ++g_Lives;
            AddTextPopup(SPR_1UP_TEXT, e.x, e.y);
            break;
        case ITEM_TIME:
            PlaySoundSlot(SOUND_EXTRA);
            // Kept on purpose: KEPT-AND-MENDED.md [gribbet-time-eleven]
            g_TimeLeft += g_TimeItemCount-- >= 0 ? 1500 : 100;
            AddTextPopup(SPR_TIME_TEXT, e.x - 14, e.y);
            break;
        default: break;
    }
}

int ItemSprite(const Effect& e) {
    if (e.counter > 1000 && e.counter % 2 == 0) return SPR_EMPTY;
    switch (e.sub) {
        case ITEM_POINTS20: return SPR_POINTS20 + (e.counter / 10) % 6;
        case ITEM_POINTS200: return SPR_POINTS200 + (e.counter / 10) % 6;
        case ITEM_1UP: return SPR_1UP_ITEM;
        case ITEM_TIME: return SPR_TIME_ITEM;
        default: return SPR_EMPTY;
    }
}

void UpdateItem(Effect& e) {
    ++e.counter;
    if (e.counter > 1200) {
        e.kind = FX_FREE;
        return;
    }
    e.height = 10 + static_cast<int>(10.0 * std::sin(e.counter * kItemBob));
    e.sprite = ItemSprite(e);
    if (g_PlayerState == PLAYER_DYING) return;
    if (e.x >= g_PlayerX - 24 && e.x <= g_PlayerX - 8 && e.y >= g_PlayerY - 16 && e.y <= g_PlayerY + 16) CollectItem(e);
}

int ItemKindOfDraw(int draw) {
    if (draw == 0) return ITEM_1UP;
    if (draw <= 10) return ITEM_TIME;
    if (draw <= 30) return ITEM_POINTS200;
    return ITEM_POINTS20;
}

// Mended: KEPT-AND-MENDED.md [gribbet-effect-checks-tile]
void UpdateBonusOpening(Effect& e) {
    ++e.counter;
    e.sprite = BlinkSprite(SPR_BLINK);
    if (e.counter != 9) return;
    const Effect done = e;
    e.kind = FX_FREE;
    BusyOf(done) = BUSY_FREE;
    if (BlockOf(done) != BLOCK_BONUS) return;
    BlockOf(done) = 0;
    const int index = FindFreeEffect();  // never 0: a row was just freed
    Effect& item = StartEffect(index, FX_ITEM);
    item.x = TILE * done.column;
    item.y = TILE * done.row;
    item.column = done.column;
    item.row = done.row;
    PlaySoundSlot(SOUND_OPEN);
    item.sub = ItemKindOfDraw(plat::rand() % 200);
    OpenNeighbourBonus(done.column, done.row);
}

}  // namespace

void UpdateEffects() {
    for (Effect& e : g_Effects) {
        switch (e.kind) {
            case FX_SCORE_DIGIT: Rise(e, 49, e.life); break;
            case FX_TRAIL: UpdateTrail(e); break;
            case FX_CLEARING: UpdateClearing(e); break;
            case FX_KNOCKED: UpdateKnocked(e); break;
            case FX_DEBRIS: UpdateDebris(e); break;
            case FX_NEW_BLOCK: UpdateNewBlock(e); break;
            case FX_CLEAR_DELAY: UpdateClearDelay(e); break;
            case FX_ITEM: UpdateItem(e); break;
            case FX_BONUS_OPENING: UpdateBonusOpening(e); break;
            case FX_TEXT: Rise(e, 49, e.counter); break;
            default: break;
        }
    }
}
