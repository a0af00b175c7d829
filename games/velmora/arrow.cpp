// The arrow: turns, the countdown, taking panels, and the panels' grow and
// shrink timers.
#include <cmath>

#include "game.h"
#include "key_flags.h"
#include "platform/core.h"
#include "sound_slots.h"

// Cells are stored column by column: with 12 cells a side, column 2, row 3 is index 27. A row of
// 12 would land on row 0 of the next column, so coordinates need wrapping first.
int CellIndex(int column, int row) { return row + BOARD_SIZE * column; }

// Brings a truncated board coordinate into 0..11; 12 (the wrap seam) counts as 0.
static int WrapCell(int v) { return ((v % BOARD_SIZE) + BOARD_SIZE) % BOARD_SIZE; }

// Speed rises from 0.05 by 0.0005 a panel, so 20 panels give 0.06 and the cap of 0.1 is reached at
// about 100.
float SpeedForPanels(int panels) {
    float speed = static_cast<float>(panels) * 0.0005f + 0.05f;
    if (speed >= 0.1f) speed = 0.1f;
    return speed;
}

// Distances are truncated, so anything under 2 cells counts as near. The second half of each test
// covers the wrap: on a width of 12, a distance of 11 exceeds 10 and is near across the seam.
bool IsNearPlayer(int column, int row) {
    Game& g = g_Game;
    const int dx = static_cast<int>(std::fabs(g.position.x - static_cast<float>(column)));
    const int dy = static_cast<int>(std::fabs(g.position.y - static_cast<float>(row)));
    return (dx < 2 || dx > g.width - 2) && (dy < 2 || dy > g.height - 2);
}

// Tries up to 20 random cells for one that is empty and away from the arrow; if none passes, the
// last one drawn is used, so the search stays bounded.
void PlacePanel(int colour) {
    Game& g = g_Game;
    int column = 0, row = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        column = plat::rand() % BOARD_SIZE;
        row = plat::rand() % BOARD_SIZE;
        if (g.cells[CellIndex(column, row)] == 0 && !IsNearPlayer(column, row)) break;
    }
    g.cells[CellIndex(column, row)] = colour;
    g.cellTimers[CellIndex(column, row)] = 20;
}

// Advances one cell's timer and returns its drawing scale. A positive timer counts down to 0 while
// the scale grows from 1/20 to 1; a negative one counts from -1 to -20 while it shrinks back to
// 1/20, and the step that finds -21 empties the cell.
float StepPanelTimer(int column, int row) {
    Game& g = g_Game;
    const int i = CellIndex(column, row);
    const int t = g.cellTimers[i];
    if (t == 0) return 1.0f;
    if (t > 0) {
        g.cellTimers[i] = t - 1;
        return 1.0f / static_cast<float>(t);
    }
    const float scale = 1.0f / static_cast<float>(-t);
    g.cellTimers[i] = t - 1;
    if (t < -20) {
        g.cellTimers[i] = 0;
        g.cells[i] = 0;
    }
    if (g.frame % 2 == 0) {
        const Vec3 centre(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f, g.position.z);
        SpawnDust(centre, g.cells[i], scale);
    }
    return scale;
}

// Turn requests in their fixed order; each sees the direction left by the ones before.
static void ReadTurns(Game& g) {
    // A turn must be perpendicular to the current direction, or start from DIR_NONE. Moving up
    // with left and up both held goes left and then up again, so SteerPlayer sees no change and
    // counts no turn.
    if (GetInputFlag(INPUT_LEFT) && (g.direction == DIR_NONE || g.direction == DIR_UP || g.direction == DIR_DOWN)) {
        g.velocity = Vec3(-g.speed, 0.0f, 0.0f);
        g.direction = DIR_LEFT;
    }
    if (GetInputFlag(INPUT_RIGHT) && (g.direction == DIR_NONE || g.direction == DIR_UP || g.direction == DIR_DOWN)) {
        g.velocity = Vec3(g.speed, 0.0f, 0.0f);
        g.direction = DIR_RIGHT;
    }
    if (GetInputFlag(INPUT_UP) && (g.direction == DIR_NONE || g.direction == DIR_LEFT || g.direction == DIR_RIGHT)) {
        g.velocity = Vec3(0.0f, g.speed, 0.0f);
        g.direction = DIR_UP;
    }
    if (GetInputFlag(INPUT_DOWN) && (g.direction == DIR_NONE || g.direction == DIR_LEFT || g.direction == DIR_RIGHT)) {
        g.velocity = Vec3(0.0f, -g.speed, 0.0f);
        g.direction = DIR_DOWN;
    }
}

static int WobbleSense(int from, int to) {
    const bool clockwise = (from == DIR_LEFT && to == DIR_UP) || (from == DIR_UP && to == DIR_RIGHT) ||
                           (from == DIR_RIGHT && to == DIR_DOWN) || (from == DIR_DOWN && to == DIR_LEFT);
    return clockwise ? 1 : -1;
}

// A turn on a full-grown panel takes it. Returns true when the panel had a new
// colour, which refills the countdown and makes the turn free.
static bool TakePanelUnderArrow(Game& g) {
    // The wrap in SteerPlayer leaves a position of exactly 12 alone, so the truncated coordinate
    // can be 12 and must be folded to 0.
    const int column = WrapCell(static_cast<int>(g.position.x));
    const int row = WrapCell(static_cast<int>(g.position.y));
    const int i = CellIndex(column, row);
    const int c = g.cells[i];
    if (g.cellTimers[i] != 0 || c == 0) return false;
    g.panels += 1;
    // The velocity was already set by ReadTurns, so the new speed takes effect at the next turn.
    g.speed = SpeedForPanels(g.panels);
    PlaySoundSlot(4);
    PlacePanel(c);
    // A timer of -1 starts the shrinking and also stops this panel from being taken again, since
    // the test above wants 0.
    g.cellTimers[i] = -1;
    if (c == g.colour) return false;
    g.colour = c;
    g.countdown = 7;
    return true;
}

void SteerPlayer() {
    Game& g = g_Game;
    g.prevPosition = g.position;
    const int oldDirection = g.direction;
    ReadTurns(g);

    const bool turned = g.direction != oldDirection;
    if (turned) {
        PlaySoundSlot(6);
        g.combo = 0;
        g.score += 1;
        g.wobbleTimer = 40;
        g.wobbleSense = WobbleSense(oldDirection, g.direction);
        // After a refill to 7, seven turns without a new colour bring the countdown to 0, and the
        // eighth ends the game.
        if (!TakePanelUnderArrow(g)) {
            g.countdown -= 1;
            if (g.countdown == 1) SpawnPopup("DANGER", g.position.x, g.position.y, -0.02f, 0.2f);
            if (g.countdown == 0) SpawnPopup("DANGER!", g.position.x, g.position.y, -0.02f, 0.4f);
            if (g.countdown < 0) {
                EndGame();
                return;
            }
        }
        // The node is added before the move, so the corner sits where the turn was made.
        AddNodeAndSegment(g.position.x, g.position.y);
    }

    AddTo(g.position, g.velocity);
    // This runs before the wrap below, while prevPosition and position are still a single step
    // apart.
    CheckStringHits();
    g.framesSinceTurn += 1;

    const float size = static_cast<float>(BOARD_SIZE);
    if (g.position.x < 0.0f) g.position.x += size;
    if (g.position.x > size) g.position.x -= size;
    if (g.position.y < 0.0f) g.position.y += size;
    if (g.position.y > size) g.position.y -= size;

    if (g.currentSegment != 0) {
        StringSegment& s = g.segments[g.currentSegment];
        // The end is advanced by the velocity instead of copied from the position, so the wrap
        // above does not drag it across the board.
        AddTo(s.end, g.velocity);
        UpdateSegmentBox(s);
    }
}
