// Coloured creatures: they appear at random on the floor, rest, wander the
// maze with a bias toward the player, look along corridors and shoot, and pop
// when he touches them; a pop spreads to its neighbours for a growing bonus.
#include <cstdlib>

#include "gribbet.h"
#include "platform/core.h"
#include "sound_slots.h"
#include "sprite_table.h"

// Runs the enemies as state machines in a fixed pool, where kind 0 marks a free row and row 0
// stays unused because index 0 means "none found". UpdateEnemies may spawn one, then steps each
// row in use. An enemy waits for room, appears, rests, then alternates between standing and
// walking; LookAndFire can halt it or send it through aiming, and a pop ends in a freed row.
// Movement relies on positions that start at a tile centre and on speeds that land on every centre
// again.
Enemy g_Enemies[ENEMY_ROWS];

namespace {

// Indexed by direction; y grows downward, so DIR_UP is {0, -1}.
constexpr int kStep[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
// DIR_NONE maps to itself, so an enemy without a direction has no forbidden way and may turn back.
constexpr int kReverse[5] = {DIR_NONE, DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP};

bool InUse(const Enemy& e) { return e.kind >= 2 && e.kind <= 4; }
// Waiting and popped enemies are left out, so they neither block others nor react to the player's
// touch. Resting needs its own test because its number lies beyond ENEMY_POPPED.
bool Visible(const Enemy& e) {
    return (e.state >= ENEMY_APPEARING && e.state <= ENEMY_AFTER_AIM) || e.state == ENEMY_RESTING;
}

int WalkBase(int direction) {
    switch (direction) {
        case DIR_LEFT: return 30;
        case DIR_UP: return 10;
        case DIR_RIGHT: return 20;
        default: return 0;
    }
}

int AimSprite(int direction) {
    switch (direction) {
        case DIR_UP: return SPR_ENEMY_AIM + 1;
        case DIR_RIGHT: return SPR_ENEMY_AIM + 2;
        case DIR_LEFT: return SPR_ENEMY_AIM + 3;
        default: return SPR_ENEMY_AIM;
    }
}

void Pop(Enemy& e, int points) {
    e.state = ENEMY_POPPED;
    e.counter = 0;
    e.points = points;
    PlaySoundSlot(SOUND_POP);
}

void Spawn() {
    // Both numbers are drawn before the tile is tested, so a rejected tile uses up as many draws
    // as it would have taken to find a good one. The board sizes must not be 0 here.
    const int a = plat::rand();
    const int b = plat::rand();
    const int column = a % g_BoardWidth, row = b % g_BoardHeight;
    if (g_FloorMap[column][row] != FLOOR) return;
    const int r = FindFreeEnemy();
    // The lowest free row exceeds the limit just when rows 1 to g_MaxEnemies are all taken, so
    // this caps how many live at once.
    if (r == 0 || r > g_MaxEnemies) return;
    Enemy& e = g_Enemies[r];
    // Kept on purpose: KEPT-AND-MENDED.md [gribbet-zeroed-rows]
    e = Enemy{};
    e.timer = 0;
    e.x = TILE * column + 16;
    e.y = TILE * row + 16;
    e.kind = plat::rand() % 3 + 2;
    e.state = ENEMY_WAITING;
    e.speed = g_Round <= 2 ? 1 : plat::rand() % 2 + 1;
}

void UpdateStanding(int index) {
    Enemy& e = g_Enemies[index];
    if (e.direction != DIR_NONE) e.sprite = WalkBase(e.direction);
    // A counter of 8 holds the enemy for eight frames; it acts on the ninth.
    if (e.counter-- > 0) return;
    e.direction = ChooseDirection(e.speed, index);
    if (e.direction != DIR_NONE) {
        e.state = ENEMY_WALKING;
        e.counter = 0;
    }
    LookAndFire(index);
}

void UpdateWalking(int index) {
    Enemy& e = g_Enemies[index];
    // Eight pictures of two frames each: timer 37 gives 18 % 8 = 2, so sprite 12 when walking up.
    e.sprite = WalkBase(e.direction) + (e.timer / 2) % 8;
    // Turns happen at tile centres. Speeds 1 and 2 both divide 32, so no centre is skipped; a
    // speed of 3 would miss some.
    if (e.x % TILE == 16 && e.y % TILE == 16) {
        e.direction = ChooseDirection(e.speed, index);
        if (e.direction == DIR_NONE) {
            e.state = ENEMY_STANDING;
            e.counter = 0;
            return;
        }
    }
    const int nx = e.x + kStep[e.direction][0] * e.speed, ny = e.y + kStep[e.direction][1] * e.speed;
    if (EnemyBlockedAt(nx, ny, index)) {
        // The old count is compared, so 17 blocked frames in a row are endured and the 18th stops
        // the enemy. Clearing the direction then lets it go back the way it came.
        if (e.counter++ > 16) {
            e.state = ENEMY_STANDING;
            e.counter = 0;
            e.direction = DIR_NONE;
        }
        return;
    }
    e.x = nx;
    e.y = ny;
    e.counter = 0;
    LookAndFire(index);
}

void UpdateAiming(Enemy& e) {
    e.sprite = AimSprite(e.direction);
    // Kept on purpose: KEPT-AND-MENDED.md [gribbet-aim-inclusive]
    const bool inLine = std::abs(g_PlayerX - e.x) <= 32 || std::abs(g_PlayerY - e.y) <= 32;
    const Shot& shot = g_Shots[e.shot];
    const bool shotPending = shot.kind != 0 && (shot.state == SHOT_WAITING || shot.state == SHOT_CHARGING);
    // Holds the aim while the shot is still waiting or charging and the player is within 32 pixels
    // on either axis.
    if (inLine && shotPending) return;
    e.state = ENEMY_AFTER_AIM;
    e.counter = 8;
}

void UpdateAfterAim(int index) {
    Enemy& e = g_Enemies[index];
    e.sprite = AimSprite(e.direction);
    if (e.counter-- > 0) return;
    e.direction = ChooseDirection(e.speed, index);
    if (e.direction != DIR_NONE) {
        e.state = ENEMY_WALKING;
        e.counter = 0;
    } else {
        e.state = ENEMY_STANDING;
        LookAndFire(index);
    }
}

void UpdatePopped(int index) {
    Enemy& e = g_Enemies[index];
    ++e.counter;
    e.sprite = SPR_POPPED + e.counter / 4;
    // Spreading starts at counter 24 (24 / 4 = 6) and is repeated until the row is freed at
    // counter 40, so an enemy that walks close during that time is caught too. Each link is worth
    // 10 more: 10, 20, 30.
    if (e.sprite > SPR_POPPED + 5) {
        for (int i = 1; i < ENEMY_ROWS; ++i) {
            Enemy& other = g_Enemies[i];
            // Kept on purpose: KEPT-AND-MENDED.md [gribbet-pop-rules]
            if (i == index || !InUse(other) || other.state < ENEMY_APPEARING || other.state > ENEMY_AFTER_AIM) continue;
            if (std::abs(other.x - e.x) <= 42 && std::abs(other.y - e.y) <= 42) Pop(other, e.points + 10);
        }
    }
    if (e.sprite > SPR_POPPED + 9) {
        AddScorePopup(e.points, e.x, e.y);
        e.kind = 0;
        g_Score += e.points;
    }
}

}  // namespace

int FindFreeEnemy() {
    for (int i = 1; i < ENEMY_ROWS; ++i)
        if (g_Enemies[i].kind == 0) return i;
    return 0;
}

int EnemySpriteBase(int kind) {
    switch (kind) {
        case 2: return SPR_ENEMY_KIND2;
        case 3: return SPR_ENEMY_KIND3;
        default: return SPR_ENEMY_KIND4;
    }
}

void UpdateEnemies() {
    if (plat::rand() % 50 == 0) Spawn();
    for (int i = 1; i < ENEMY_ROWS; ++i)
        if (InUse(g_Enemies[i])) UpdateEnemy(i);
}

void UpdateEnemy(int index) {
    Enemy& e = g_Enemies[index];
    ++e.timer;
    // Kept on purpose: KEPT-AND-MENDED.md [gribbet-pop-rules]
    if (Visible(e) && EnemyTouchesPlayer(index)) Pop(e, 10);
    // A pop by touch has already changed the state, so UpdatePopped runs in the same frame.
    switch (e.state) {
        case ENEMY_FREE_STATE: e.kind = 0; break;
        case ENEMY_WAITING:
            // Of two enemies waiting on one tile, the lower row appears first and then blocks the
            // other.
            if (!EnemyBlockedAt(e.x, e.y, index)) {
                e.sprite = 1;  // an empty row of the sprite table
                e.timer = 0;
                e.state = ENEMY_APPEARING;
                PlaySoundSlot(SOUND_APPEAR);
            }
            break;
        case ENEMY_APPEARING:
            e.sprite = SPR_APPEAR + e.timer / 4;
            if (e.sprite > SPR_APPEAR + 3) {
                e.sprite = SPR_APPEAR + 3;
                e.timer = 0;
                e.state = ENEMY_RESTING;
            }
            break;
        case ENEMY_RESTING:
            e.sprite = SPR_ENEMY_REST + (e.timer / 16) % 2;
            if (e.timer > 64) {
                e.timer = 0;
                e.state = ENEMY_STANDING;
                e.counter = 8;
            }
            break;
        case ENEMY_STANDING: UpdateStanding(index); break;
        case ENEMY_WALKING: UpdateWalking(index); break;
        case ENEMY_AIMING: UpdateAiming(e); break;
        case ENEMY_AFTER_AIM: UpdateAfterAim(index); break;
        case ENEMY_POPPED: UpdatePopped(index); break;
        default: break;
    }
}

bool EnemyTouchesPlayer(int e) {
    return std::abs(g_Enemies[e].x - g_PlayerX) <= 24 && std::abs(g_Enemies[e].y - g_PlayerY) <= 24;
}

bool EnemyBlockedAt(int x, int y, int e) {
    for (int i = 1; i < ENEMY_ROWS; ++i) {
        const Enemy& other = g_Enemies[i];
        if (i == e || !InUse(other) || !Visible(other)) continue;
        // The comparison is strict, so centres exactly 32 apart, as on adjoining tiles, do not
        // block each other.
        if (std::abs(other.x - x) < 32 && std::abs(other.y - y) < 32) return true;
    }
    return false;
}

int DirectionWeight(int speed, int e, int d) {
    const Enemy& en = g_Enemies[e];
    if (d == kReverse[en.direction]) return 0;
    const int nx = en.x + kStep[d][0] * speed, ny = en.y + kStep[d][1] * speed;
    const int now = std::abs(en.x - g_PlayerX) + std::abs(en.y - g_PlayerY);
    const int then = std::abs(nx - g_PlayerX) + std::abs(ny - g_PlayerY);
    const int weight = then < now ? 4 : 1;
    // The corners of the 32 x 32 box after the step. From a centre such as 48 it spans 32 to 63,
    // exactly one tile, so a sideways step between centres hits the wall.
    const int corners[4][2] = {{nx - 16, ny - 16}, {nx - 16, ny + 15}, {nx + 15, ny - 16}, {nx + 15, ny + 15}};
    for (const auto& c : corners) {
        const Tile t = PixelToTile(c[0], c[1]);
        if (IsWallTile(t.column, t.row)) return 0;
    }
    return weight;
}

// Each direction enters the list as often as its weight. With 4 for right and 1 each for up and
// down, right is drawn 4 times in 6. Four directions of weight 4 at most fit the 16 entries.
int ChooseDirection(int speed, int e) {
    int list[16];
    int length = 0;
    for (int d = DIR_LEFT; d <= DIR_DOWN; ++d)
        for (int w = DirectionWeight(speed, e, d); w > 0; --w) list[length++] = d;
    if (length == 0) return DIR_NONE;
    return list[plat::rand() % length];
}

static int ShotSpeed() {
    if (g_Round <= 3) return 2;
    if (g_Round <= 5) return 3;
    if (g_Round <= 7) return 4;
    if (g_Round <= 9) return plat::rand() % 2 == 0 ? 1 : 4;
    return plat::rand() % 4 + 1;
}

// Follows the corridor ahead until a wall or a tile within one of the player's. From column 3
// looking right at column 8, column 7 matches, so seenAt is 3: too far to halt, but a shot is
// possible.
void LookAndFire(int e) {
    Enemy& en = g_Enemies[e];
    if (en.direction == DIR_NONE) return;
    const Tile player = PixelToTile(g_PlayerX, g_PlayerY);
    Tile t = PixelToTile(en.x, en.y);
    int seenAt = -1;
    for (int i = 0; i < 20 && seenAt < 0; ++i) {
        t.column += kStep[en.direction][0];
        t.row += kStep[en.direction][1];
        if (IsWallTile(t.column, t.row)) return;
        if (std::abs(t.column - player.column) <= 1 && std::abs(t.row - player.row) <= 1) seenAt = i;
    }
    if (seenAt < 0) return;
    if (seenAt <= 2) en.state = ENEMY_STANDING;
    if (plat::rand() % 40 != 0) return;
    const int s = FindFreeShot();
    if (s == 0) return;
    Shot& shot = g_Shots[s];
    // Kept on purpose: KEPT-AND-MENDED.md [gribbet-zeroed-rows]
    shot = Shot{};
    shot.state = SHOT_WAITING;
    shot.speed = ShotSpeed();
    shot.x = en.x + kStep[en.direction][0] * 16;
    shot.y = en.y + kStep[en.direction][1] * 16;
    shot.direction = en.direction;
    shot.owner = e;
    shot.counter = 20;
    shot.kind = en.kind + 3;
    en.state = ENEMY_AIMING;
    // UpdateAiming follows the shot through this row number.
    en.shot = s;
}
