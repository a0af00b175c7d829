// Builds the stage from the map characters: spawns, floors and blocks, corner
// cells and neighbour masks (first pass), the collision outline of every
// cell, then the wall fill and the spike teeth (second pass).
#include <cmath>

#include "actor_pool.h"
#include "balls.h"
#include "platform/core.h"
#include "stage.h"

namespace {

// Turns the grid of map characters into spawns, collision segments and triangles, in three sweeps
// run by BuildStage. The first sweep places actors and balls, sets floors and records in wall and
// corner cells how they join their neighbours. BuildCellSegments then reads those masks and
// characters to lay the outlines, and the last sweep fills the walls and sets teeth on the spike
// segments just laid. The characters must be in the grid beforehand, and the sweeps must keep
// their order because the later ones read what the earlier ones wrote.
bool InGrid(int column, int row) { return column >= 0 && column < STAGE_SIZE && row >= 0 && row < STAGE_SIZE; }

// A neighbour outside the grid reads as an empty cell.
char CharAt(int column, int row) { return InGrid(column, row) ? g_StageGrid[column][row].mapChar : ' '; }

bool Solid(int column, int row) { return IsSolidChar(CharAt(column, row)); }
bool Wall(int column, int row) { return IsWallChar(CharAt(column, row)); }
bool Hard(int column, int row) { return IsHardChar(CharAt(column, row)); }

// Corner bits of an empty cell: both orthogonal neighbours on a side are
// walls and the diagonal between them is not hard.
int CornerBits(int c, int r) {
    // The bits combine: an empty cell with walls on all four sides and no hard diagonals gets 1 +
    // 2 + 4 + 8 = 15, and so four cuts.
    int bits = 0;
    if (Wall(c - 1, r) && Wall(c, r - 1) && !Hard(c - 1, r - 1)) bits |= CORNER_TOP_LEFT;
    if (Wall(c + 1, r) && Wall(c, r - 1) && !Hard(c + 1, r - 1)) bits |= CORNER_TOP_RIGHT;
    if (Wall(c - 1, r) && Wall(c, r + 1) && !Hard(c - 1, r + 1)) bits |= CORNER_BOTTOM_LEFT;
    if (Wall(c + 1, r) && Wall(c, r + 1) && !Hard(c + 1, r + 1)) bits |= CORNER_BOTTOM_RIGHT;
    return bits;
}

// One diagonal bit of a wall cell: d is the diagonal neighbour, a and b the
// orthogonal neighbours next to it.
bool DiagonalJoined(bool ruleB, int dc, int dr, int ac, int ar, int bc, int br) {
    const bool allSolid = Solid(dc, dr) && Solid(ac, ar) && Solid(bc, br);
    if (!ruleB) return allSolid;
    // Under rule B two walls out of three are enough. With walls above and to the left and an
    // empty diagonal the bit is set, and that empty cell gets the matching cut from CornerBits. A
    // hard cell takes the strict rule instead, and CornerBits makes no cut beside it either, so
    // the two sides of a corner agree.
    const int walls = Wall(dc, dr) + Wall(ac, ar) + Wall(bc, br);
    // A wall that touches only at the diagonal joins just when both cells beside it are open.
    const bool diagonalOnly = Wall(dc, dr) && !Solid(ac, ar) && !Solid(bc, br);
    return allSolid || walls >= 2 || diagonalOnly;
}

int NeighbourMask(int c, int r, bool ruleB) {
    int mask = 0;
    if (Solid(c, r - 1)) mask |= MASK_N;
    if (Solid(c - 1, r)) mask |= MASK_W;
    if (Solid(c + 1, r)) mask |= MASK_E;
    if (Solid(c, r + 1)) mask |= MASK_S;
    if (DiagonalJoined(ruleB, c - 1, r - 1, c, r - 1, c - 1, r)) mask |= MASK_NW;
    if (DiagonalJoined(ruleB, c + 1, r - 1, c, r - 1, c + 1, r)) mask |= MASK_NE;
    if (DiagonalJoined(ruleB, c - 1, r + 1, c - 1, r, c, r + 1)) mask |= MASK_SW;
    if (DiagonalJoined(ruleB, c + 1, r + 1, c + 1, r, c, r + 1)) mask |= MASK_SE;
    return mask;
}

void SpawnActorAt(void (*spawn)(int, int, int), int c, int r) {
    const int slot = FindFreeActor();
    // When no slot is free, the map's actor is left out.
    if (slot != 0) spawn(slot, c, r);
}

void SetFloor(StageCell& cell, int kind, int sprite) {
    cell.kind = kind;
    cell.sprite = sprite;
    cell.hasSprite = 1;
}

void FirstPassCell(int c, int r) {
    StageCell& cell = g_StageGrid[c][r];
    switch (cell.mapChar) {
        // The hero is only placed here, at the cell's centre; PlayerSpawn takes the position as it
        // finds it.
        case 's': g_Balls[1].position = Vec3(32.0 * c + 16, 32.0 * r + 16, 0); break;
        case 't': SpawnActorAt(SpawnTarget, c, r); break;
        case 'F': SpawnActorAt(SpawnFlier, c, r); break;
        case 'N': SpawnActorAt(SpawnStatic, c, r); break;
        case 'G': SpawnActorAt(SpawnBomber, c, r); break;
        case 'M': SpawnActorAt(SpawnShooter, c, r); break;
        case 'B': {
            const int slot = FindFreeBall();
            if (slot != 0) SpawnLooseBall(slot, c, r);
            break;
        }
        case 'l': SetFloor(cell, CELL_FLOOR_LEFT, 50); break;
        case 'r': SetFloor(cell, CELL_FLOOR_RIGHT, 51); break;
        case 'u': SetFloor(cell, CELL_FLOOR_UP, 52); break;
        case 'd': SetFloor(cell, CELL_FLOOR_DOWN, 53); break;
        case 'x': SetFloor(cell, CELL_NO_PARASOL, 54); break;
        case 'w':
            // The full square is laid in this sweep because BuildCellSegments passes over this
            // character. It does not count as solid, so walls beside it shape their ends as they
            // would next to an empty cell.
            AddCellSegment(&cell, Vec3(0, 0, 0), Vec3(32, 0, 0), c, r, SEG_BREAKABLE);
            AddCellSegment(&cell, Vec3(32, 0, 0), Vec3(32, 32, 0), c, r, SEG_BREAKABLE);
            AddCellSegment(&cell, Vec3(32, 32, 0), Vec3(0, 32, 0), c, r, SEG_BREAKABLE);
            AddCellSegment(&cell, Vec3(0, 32, 0), Vec3(0, 0, 0), c, r, SEG_BREAKABLE);
            SetFloor(cell, CELL_BREAKABLE, 100);
            break;
        case '*': break;  // every spike cell stands as a free-standing block
        case '0':
        case '2': cell.neighbourMask = NeighbourMask(c, r, true); break;
        case '1':
        case '3': cell.neighbourMask = NeighbourMask(c, r, false); break;
        default: {
            const int bits = CornerBits(c, r);
            if (bits != 0) {
                cell.neighbourMask = bits;
                // Neither the old character nor 'c' counts as solid, wall or hard, so neighbours
                // visited later in the sweep still get the same answers.
                cell.mapChar = 'c';
            }
            break;
        }
    }
}

// ---------------------------------------------------------------- outline segments

// The coordinates an outline end point is made of; lo, hi and the cuts move
// outward by o = 8 on a spike cell.
enum Coord : unsigned char { K0, K32, K13_5, K19_5, LO, HI, O10, O11, M23, M22 };

// On a wall (o = 0) LO and HI are 9.5 and 23.5, a band 14 pixels wide; on a spike cell (o = 8)
// they are 1.5 and 31.5. The O and M values are where a slanted band crosses the cell's border,
// and they must match kCornerCuts: row 2 leaves a wall cell at (10, 0), which is (10, 32) in the
// cell above, the end of its bottom-left cut.
double CoordValue(Coord k, double o) {
    switch (k) {
        case K0: return 0;
        case K32: return 32;
        case K13_5: return 13.5;
        case K19_5: return 19.5;
        case LO: return 9.5 - o;
        case HI: return 23.5 + o;
        case O10: return o + 10;
        case O11: return o + 11;
        case M23: return 23 - o;
        case M22: return 22 - o;
    }
    return 0;
}

struct OutlineRow {
    int set, clear;  // mask bits that must be set, and that must be clear
    Coord ax, ay, bx, by;
};

constexpr int NW = MASK_NW, N = MASK_N, NE = MASK_NE, W = MASK_W, E = MASK_E, SW = MASK_SW, S = MASK_S, SE = MASK_SE;

// Rows 1-28 in the order they are tested; rows 21-28 are the free-standing octagon's sides.
constexpr OutlineRow kOutline[28] = {
    {NW, W | SW, K0, O10, K13_5, HI},                 // 1
    {NW, N | NE, HI, K13_5, O10, K0},                 // 2
    {N, NW, LO, K0, LO, K19_5},                       // 3
    {N, NE, HI, K19_5, HI, K0},                       // 4
    {NE, N | NW, M23, K0, LO, K13_5},                 // 5
    {NE, E | SE, K19_5, HI, K32, O11},                // 6
    {W, SW, K0, HI, K19_5, HI},                       // 7
    {W, NW, K19_5, LO, K0, LO},                       // 8
    {E, NE, K32, LO, K13_5, LO},                      // 9
    {E, SE, K13_5, HI, K32, HI},                      // 10
    {SW, S | SE, O11, K32, HI, K19_5},                // 11
    {SW, W | NW, K13_5, LO, K0, M23},                 // 12
    {S, SE, HI, K32, HI, K13_5},                      // 13
    {S, SW, LO, K13_5, LO, K32},                      // 14
    {SE, E | NE, K32, M22, K19_5, LO},                // 15
    {SE, S | SW, LO, K19_5, M22, K32},                // 16
    {NW | NE, N, O10, K0, M23, K0},                   // 17
    {NW | SW, W, K0, M23, K0, O10},                   // 18
    {SW | SE, S, O11, K32, M22, K32},                 // 19
    {NE | SE, E, K32, O11, K32, M22},                 // 20
    {0, W | NW | N | SW | NE, K13_5, LO, LO, K13_5},  // 21
    {0, W | NW | N | NE | E, K19_5, LO, K13_5, LO},   // 22
    {0, NW | N | NE | E | SE, HI, K13_5, K19_5, LO},  // 23
    {0, N | NE | E | SE | S, HI, K19_5, HI, K13_5},   // 24
    {0, NE | E | SE | S | SW, K19_5, HI, HI, K19_5},  // 25
    {0, E | SE | S | SW | W, K13_5, HI, K19_5, HI},   // 26
    {0, SE | S | SW | W | NW, LO, K19_5, K13_5, HI},  // 27
    {0, S | SW | W | NW | N, LO, K13_5, LO, K19_5},   // 28
};

void AddSolidOutline(StageCell& cell, int c, int r) {
    const bool spike = cell.mapChar == '*';
    const double o = spike ? 8 : 0;
    const int type = spike ? SEG_SPIKE : SEG_WALL;
    const int mask = cell.neighbourMask;
    // Each matching row is added, not just the first. A wall joined only to the north, mask 2,
    // matches rows 3 and 4 for its two sides and rows 25, 26 and 27 for its closed lower end, and
    // together they form one unbroken line from (9.5, 0) round to (23.5, 0).
    for (const OutlineRow& row : kOutline) {
        if ((mask & row.set) != row.set || (mask & row.clear) != 0) continue;
        AddCellSegment(&cell, Vec3(CoordValue(row.ax, o), CoordValue(row.ay, o), 0),
                       Vec3(CoordValue(row.bx, o), CoordValue(row.by, o), 0), c, r, type);
    }
}

struct CornerCut {
    int bit;
    int side1c, side1r, side2c, side2r;  // the orthogonal neighbours on that side
    double wall[4], spike[4];            // ax, ay, bx, by
};

constexpr CornerCut kCornerCuts[4] = {
    {CORNER_TOP_LEFT, -1, 0, 0, -1, {0, 11, 11, 0}, {0, 19, 19, 0}},
    {CORNER_TOP_RIGHT, 1, 0, 0, -1, {22, 0, 32, 10}, {14, 0, 32, 18}},
    {CORNER_BOTTOM_LEFT, -1, 0, 0, 1, {0, 22, 10, 32}, {18, 32, 0, 14}},
    {CORNER_BOTTOM_RIGHT, 1, 0, 0, 1, {23, 32, 32, 23}, {32, 15, 15, 32}},
};

void AddCornerCuts(StageCell& cell, int c, int r) {
    for (const CornerCut& cut : kCornerCuts) {
        if ((cell.neighbourMask & cut.bit) == 0) continue;
        // One spike neighbour is enough to make the whole cut a spike. Its line lies further into
        // the empty cell: at the top left it runs from (0, 19) to (19, 0) instead of from (0, 11)
        // to (11, 0).
        const bool spike =
            CharAt(c + cut.side1c, r + cut.side1r) == '*' || CharAt(c + cut.side2c, r + cut.side2r) == '*';
        const double* p = spike ? cut.spike : cut.wall;
        AddCellSegment(&cell, Vec3(p[0], p[1], 0), Vec3(p[2], p[3], 0), c, r, spike ? SEG_SPIKE : SEG_WALL);
    }
}

// ---------------------------------------------------------------- spike teeth

void AddTooth(int c, int r, const Vec3& p, const Vec3& u, const Vec3& n) {
    // Each tooth draws four numbers, so adding or reordering a draw changes the random results
    // that follow. The tip moves by -3 to 3 on each axis, and the base is m1 + m2, or 2 to 6
    // pixels, wide.
    const int j1 = plat::rand() % 7 - 3;
    const int j2 = plat::rand() % 7 - 3;
    const int m1 = plat::rand() % 3 + 1;
    const int m2 = plat::rand() % 3 + 1;
    // On the top side of a spike cell p is (16.5, 1.5) and n is (0, 8): the tip lies around (16.5,
    // -2.5) and the base at y = 9.5, just where the wall fill begins.
    const Vec3 tip(p.x - n.x / 2 + j2, p.y - n.y / 2 + j1, 0);
    AddEdgeTriangle(c, r, tip, p - u * m1 + n, p + u * m2 + n, 0xFFFFFFFFu);
}

// The teeth of one spike segment point out of the wall: tips 4 pixels
// outside its edge, bases 8 pixels inside.
void AddSpikeTeeth(int c, int r, const Segment& s) {
    // The order of the ends decides which way n points, so outline rows 21-28 and the spike cuts
    // must keep their a and b; swapped ends would turn the teeth inward.
    const Vec3 d = s.a - s.b;
    const double len = Length(d);
    // A segment of no length leaves u and n at zero instead of dividing by zero.
    const Vec3 u = len != 0 ? d / len : d;
    Vec3 n = RotateZ(u, 1.570796);
    const double nLen = Length(n);
    if (nLen != 0) n = n * (8.0 / nLen);
    const Vec3 origin(32.0 * c, 32.0 * r, 0);
    // The slanted sides of a spike cell run 12 pixels across and 12 down, about 17 long, and take
    // two teeth; its straight sides are 6 long and take one.
    if (len >= 16) {
        const int rnd = plat::rand();
        // Both come from the same draw, so k2 is k1 + 1 and the weights add up to one. With k1 = 1
        // both teeth stand at the middle, with 2 they stand two thirds of the way to their own
        // ends, and with 3 three quarters.
        const int k1 = rnd % 3 + 1, k2 = rnd % 3 + 2;
        AddTooth(c, r, ((s.b - origin) + (s.a - origin) * k1) / k2, u, n);
        AddTooth(c, r, ((s.a - origin) + (s.b - origin) * k1) / k2, u, n);
    } else {
        AddTooth(c, r, (s.a + s.b) / 2 - origin, u, n);
    }
}

void SecondPassCell(int c, int r) {
    StageCell& cell = g_StageGrid[c][r];
    if (IsSolidChar(cell.mapChar)) BuildCellFill(c, r);
    switch (cell.mapChar) {
        case 'l': cell.kind = CELL_FLOOR_LEFT; break;
        case 'r': cell.kind = CELL_FLOOR_RIGHT; break;
        case 'u': cell.kind = CELL_FLOOR_UP; break;
        case 'd': cell.kind = CELL_FLOOR_DOWN; break;
        default: break;
    }
    // Corner cells get no fill but may hold spike cuts, so teeth are looked for in non-solid cells
    // too. Only the type is tested, not segmentUsed, so an unused slot must not be left with the
    // spike type.
    for (int slot = 0; slot < CELL_SEGMENTS; ++slot)
        if (cell.segmentTypes[slot] == SEG_SPIKE) AddSpikeTeeth(c, r, cell.segments[slot]);
}

}  // namespace

void BuildCellSegments() {
    for (int c = 0; c < STAGE_SIZE; ++c) {
        for (int r = 0; r < STAGE_SIZE; ++r) {
            StageCell& cell = g_StageGrid[c][r];
            if (cell.mapChar == 'c')
                AddCornerCuts(cell, c, r);
            else if (IsSolidChar(cell.mapChar))
                AddSolidOutline(cell, c, r);
        }
    }
}

void BuildCellFill(int c, int r) {
    using V = Vec3;
    // Only the links to the left and to the three cells above are drawn here; the other four are
    // drawn when the neighbour on that side has its turn. A band reaches into the neighbour's own
    // body: x = -18.5 here is 13.5 in the cell to the left.
    if (Solid(c - 1, r)) {
        AddFillTriangle(c, r, V(19.5, 9.5, 0), V(-18.5, 9.5, 0), V(19.5, 23.5, 0));
        AddFillTriangle(c, r, V(19.5, 23.5, 0), V(-18.5, 9.5, 0), V(-18.5, 23.5, 0));
    }
    if (Solid(c - 1, r - 1)) {
        AddFillTriangle(c, r, V(23.5, 13.5, 0), V(-12.5, -22.5, 0), V(-22.5, -12.5, 0));
        AddFillTriangle(c, r, V(-22.5, -12.5, 0), V(13.5, 23.5, 0), V(23.5, 13.5, 0));
    }
    if (Solid(c, r - 1)) {
        AddFillTriangle(c, r, V(23.5, 19.5, 0), V(23.5, -18.5, 0), V(9.5, -18.5, 0));
        AddFillTriangle(c, r, V(9.5, -18.5, 0), V(9.5, 19.5, 0), V(23.5, 19.5, 0));
    }
    if (Solid(c + 1, r - 1)) {
        AddFillTriangle(c, r, V(19.5, 23.5, 0), V(55.5, -12.5, 0), V(45.5, -22.5, 0));
        AddFillTriangle(c, r, V(45.5, -22.5, 0), V(9.5, 13.5, 0), V(19.5, 23.5, 0));
    }
    // Inner corners.
    const bool w = Solid(c - 1, r), n = Solid(c, r - 1), e = Solid(c + 1, r), s = Solid(c, r + 1);
    // Two solid neighbours with an open diagonal between them leave a notch, covered by a triangle
    // through the centres of the three cells.
    if (w && !Solid(c - 1, r - 1) && n) AddFillTriangle(c, r, V(16, 16, 0), V(16, -16, 0), V(-16, 16, 0));
    if (n && !Solid(c + 1, r - 1) && e) AddFillTriangle(c, r, V(16, 16, 0), V(48, 16, 0), V(16, -16, 0));
    if (e && !Solid(c + 1, r + 1) && s) AddFillTriangle(c, r, V(16, 16, 0), V(16, 48, 0), V(48, 16, 0));
    if (s && !Solid(c - 1, r + 1) && w) AddFillTriangle(c, r, V(16, 16, 0), V(-16, 16, 0), V(16, 48, 0));
    // Gaps of the diagonal bands.
    const int mask = g_StageGrid[c][r].neighbourMask;
    auto has = [mask](int bits) { return (mask & bits) == bits; };
    // These four read the mask, not the characters, so on a wall cell they appear under the same
    // conditions as outline rows 17-20, whose segments close the gap at the cell's border.
    if (has(MASK_NW | MASK_NE) && !(mask & MASK_N)) AddFillTriangle(c, r, V(16, 16, 0), V(32, 0, 0), V(0, 0, 0));
    if (has(MASK_NW | MASK_SW) && !(mask & MASK_W)) AddFillTriangle(c, r, V(16, 16, 0), V(0, 0, 0), V(0, 32, 0));
    if (has(MASK_SW | MASK_SE) && !(mask & MASK_S)) AddFillTriangle(c, r, V(16, 16, 0), V(0, 32, 0), V(32, 32, 0));
    if (has(MASK_NE | MASK_SE) && !(mask & MASK_E)) AddFillTriangle(c, r, V(16, 16, 0), V(32, 32, 0), V(32, 0, 0));
    // Octagon sides where none of the five neighbours around the side is solid.
    const bool nw = Solid(c - 1, r - 1), ne = Solid(c + 1, r - 1), sw = Solid(c - 1, r + 1), se = Solid(c + 1, r + 1);
    const V centre(16.5, 16.5, 0);
    // The same groups of five as outline rows 21-28, in the same order, but tested on the
    // characters. A cell with no solid neighbour gets all eight triangles, a full octagon. Spike
    // cells keep this smaller wall size, and their teeth reach out from it.
    if (!w && !nw && !n && !sw && !ne) AddFillTriangle(c, r, centre, V(13.5, 9.5, 0), V(9.5, 13.5, 0));
    if (!w && !nw && !n && !ne && !e) AddFillTriangle(c, r, centre, V(19.5, 9.5, 0), V(13.5, 9.5, 0));
    if (!nw && !n && !ne && !e && !se) AddFillTriangle(c, r, centre, V(23.5, 13.5, 0), V(19.5, 9.5, 0));
    if (!n && !ne && !e && !se && !s) AddFillTriangle(c, r, centre, V(23.5, 19.5, 0), V(23.5, 13.5, 0));
    if (!ne && !e && !se && !s && !sw) AddFillTriangle(c, r, centre, V(19.5, 23.5, 0), V(23.5, 19.5, 0));
    if (!e && !se && !s && !sw && !w) AddFillTriangle(c, r, centre, V(13.5, 23.5, 0), V(19.5, 23.5, 0));
    if (!se && !s && !sw && !w && !nw) AddFillTriangle(c, r, centre, V(9.5, 19.5, 0), V(13.5, 23.5, 0));
    if (!s && !sw && !w && !nw && !n) AddFillTriangle(c, r, centre, V(9.5, 13.5, 0), V(9.5, 19.5, 0));
}

void BuildStage() {
    // Actors and balls are requested column by column, so when a pool runs out it is those further
    // right that are missing.
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r) FirstPassCell(c, r);
    BuildCellSegments();
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r) SecondPassCell(c, r);
}
