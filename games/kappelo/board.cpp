// The board, the ball queue and its beat, the flight, line checks and bombs.
#include <cstdlib>

#include "kappelo.h"
#include "key_flags.h"
#include "platform/core.h"
#include "sound_slots.h"

// Runs the playing and clearing steps of the game on grids indexed [x][y]. PlayStep moves the
// queue on a beat, flies the ball at its end to wherever the cursor stands and lands it there. A
// landing that completes a line fills g_ClearCountdown and g_PendingScore, which ClearingStep then
// uses up ring by ring before adding the score. Each landing cell also becomes g_LastX and
// g_LastY, which tie the next cursor moves to its surroundings. A colour ball on a taken cell ends
// the game, while a bomb empties the cell and opens room.
int g_BallMap[MAP_SIZE][MAP_SIZE];
int g_RunFlags[MAP_SIZE][MAP_SIZE];
int g_ClearCountdown[MAP_SIZE][MAP_SIZE];
int g_OpenMap[MAP_SIZE][MAP_SIZE];
int g_CursorX = 0, g_CursorY = 0;
int g_LastX = 0, g_LastY = 0;
int g_LevelCounter = 0;
int g_PendingScore = 0;
std::uint8_t g_NextIsBomb = 0;
std::uint8_t g_QueueAdvance = 0;
int g_CursorRepeat = 0;
int g_LastMoveDir = 0;
QueueBall g_Queue[QUEUE_SLOTS];

const int kWaypointX[QUEUE_PLACES] = {-68, -68, -68, -68, -68, -68, -68, -68, -68};
const int kWaypointY[QUEUE_PLACES] = {-120, -35, -5, 25, 55, 85, 115, 145, 175};
const int kFlightHeight[FLIGHT_FRAMES + 1] = {15,  29,  42,  54,  66,  76,  85,  93,  100, 106, 111,
                                              115, 118, 120, 121, 121, 120, 118, 115, 111, 106, 100,
                                              93,  85,  76,  66,  54,  42,  29,  15,  0};

static bool OnBoard(int x, int y) { return x >= 0 && x < g_BoardWidth && y >= 0 && y < g_BoardHeight; }

void OpenCell(int x, int y) {
    // Bombs near an edge ask for cells outside the board, so these are dropped here.
    if (OnBoard(x, y)) g_OpenMap[x][y] = 1;
}

// The reach is measured from the last landing cell, not from the cursor, so the cursor stays in a
// 3 x 3 block until the next ball lands.
bool CursorAllowed(int x, int y) {
    return std::abs(x - g_LastX) <= 1 && std::abs(y - g_LastY) <= 1 && OnBoard(x, y) && g_OpenMap[x][y] != 0;
}

void MoveCursor() {
    ++g_CursorRepeat;
    const bool left = GetInputFlag(FLAG_LEFT) != 0;
    const bool up = GetInputFlag(FLAG_UP) != 0;
    const bool right = GetInputFlag(FLAG_RIGHT) != 0;
    const bool down = GetInputFlag(FLAG_DOWN) != 0;
    if (!left && !up && !right && !down) return;
    // A key still held from the last move waits until the twelfth call after it; releasing it or
    // pressing only another direction lets the cursor move at once.
    if (g_CursorRepeat < 12) {
        const bool held[5] = {false, left, up, right, down};
        if (g_LastMoveDir >= 1 && g_LastMoveDir <= 4 && held[g_LastMoveDir]) return;
    }
    const int dx = right ? 1 : (left ? -1 : 0);
    const int dy = down ? 1 : (up ? -1 : 0);
    if (!CursorAllowed(g_CursorX + dx, g_CursorY + dy)) return;
    g_CursorX += dx;
    g_CursorY += dy;
    // A diagonal move is remembered under one key only, down before right before up, and that key
    // alone holds back the repeat.
    g_LastMoveDir = down ? 4 : right ? 3 : up ? 2 : 1;
    PlaySoundSlot(SOUND_PAW);
    g_CursorRepeat = 0;
}

// Counts the start cell too and flags each cell it passes. The step must not be (0, 0), since only
// the board edge or another colour ends the recursion.
int CountRun(int x, int y, int dx, int dy, int colour) {
    if (!OnBoard(x, y) || g_BallMap[x][y] != colour) return 0;
    g_RunFlags[x][y] = 1;
    return 1 + CountRun(x + dx, y + dy, dx, dy, colour);
}

void ClearRunFlags() {
    for (auto& column : g_RunFlags)
        for (int& f : column) f = 0;
}

void ClearCountdowns() {
    for (auto& column : g_ClearCountdown)
        for (int& c : column) c = 0;
}

void SetClearCountdowns() {
    for (int x = 0; x < MAP_SIZE; ++x) {
        for (int y = 0; y < MAP_SIZE; ++y) {
            if (g_RunFlags[x][y] == 0) continue;
            const int ax = std::abs(g_CursorX - x), ay = std::abs(g_CursorY - y);
            // The larger of the two distances gives square rings: the cursor cell gets 1, its
            // eight neighbours 2. A cell shared by two lines gets the same value twice, so
            // overwriting is harmless.
            g_ClearCountdown[x][y] = (ax > ay ? ax : ay) + 1;
        }
    }
}

bool CheckLines(int x, int y, int colour) {
    // Diagonal, vertical, anti-diagonal, horizontal: the first step of each pair.
    static const int kDirs[4][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}};
    ClearRunFlags();
    ClearCountdowns();
    int lines = 0, part = 0;
    for (const auto& d : kDirs) {
        const int a = CountRun(x, y, d[0], d[1], colour);
        const int b = CountRun(x, y, -d[0], -d[1], colour);
        // Both runs include the start cell, so one is taken off: 3 one way and 2 the other make a
        // line of 4.
        const int n = a + b - 1;
        if (n >= 4) {
            // Must come before the flags are wiped for the next direction, as the countdowns are
            // made from them.
            SetClearCountdowns();
            part += (n - 3) * 100;
            ++lines;
        } else if (n == 3) {
            // A line of exactly three clears nothing but sets back the count of landings towards
            // the next level.
            g_LevelCounter -= 3;
        }
        ClearRunFlags();
    }
    g_PendingScore = lines * part;
    return lines > 0;
}

// A bomb opens the 5 x 5 cells around the cursor and removes the ball under it.
static void LandBomb(int cx, int cy) {
    for (int x = cx - 2; x <= cx + 2; ++x)
        for (int y = cy - 2; y <= cy + 2; ++y) OpenCell(x, y);
    g_BallMap[cx][cy] = 0;
    // The burst is 32 pixels wide and the cell 24, so 4 pixels back centres it.
    AddBurst(g_BoardX + 24 * cx - 4, g_BoardY + 24 * cy - 4);
    PlaySoundSlot(SOUND_BOMB);
}

// Lands a flying ball on the cursor cell; false when the cell was taken.
static bool LandBall(QueueBall& b, bool* cleared) {
    const int cx = g_CursorX, cy = g_CursorY;
    bool ok = true;
    if (b.colour == COLOUR_BOMB) {
        LandBomb(cx, cy);
    } else if (g_BallMap[cx][cy] != 0) {
        ok = false;
    } else {
        g_BallMap[cx][cy] = b.colour;
        PlaySoundSlot(SOUND_LAND);
        ++g_LevelCounter;
        g_PendingScore = 0;
        *cleared = CheckLines(cx, cy, b.colour);
        if (g_LevelCounter >= 10) {
            g_LevelCounter = 0;
            if (g_Level != 30) ++g_Level;
        }
    }
    g_LastX = cx;
    g_LastY = cy;
    // The slot is freed even when the landing fails, so PlaceBalls never sees a flight step of 31,
    // which would run past kFlightHeight.
    b.state = QB_FREE;
    return ok;
}

static void RefillQueue() {
    // A new ball enters only once the last one has left place 0, so two never overlap there.
    for (const QueueBall& b : g_Queue)
        if (b.state == QB_QUEUED && b.index == 0) return;
    for (QueueBall& b : g_Queue) {
        if (b.state != QB_FREE) continue;
        b.state = QB_QUEUED;
        b.index = 0;
        b.step = 0;
        // Kept on purpose: KEPT-AND-MENDED.md [kappelo-refill-draw]
        // The colour is drawn for every ball; a bomb due takes its place, so
        // the draws follow the queue whatever it holds.
        b.colour = plat::rand() % 3 + 1;
        if (g_NextIsBomb) {
            b.colour = COLOUR_BOMB;
            g_NextIsBomb = 0;
        }
        return;
    }
}

static void PlaceBalls() {
    for (QueueBall& b : g_Queue) {
        if (b.state == QB_QUEUED) {
            const int i = b.index, c = b.step;
            // Place 8 has no next waypoint to read. The ball keeps the position it got at step 8
            // of place 7, which is already waypoint 8.
            if (i > 7) continue;
            if (c >= 1 && c <= 8) {
                b.x = kWaypointX[i] + (kWaypointX[i + 1] - kWaypointX[i]) * c / 8;
                b.y = kWaypointY[i] + (kWaypointY[i + 1] - kWaypointY[i]) * c / 8;
            } else {
                b.x = kWaypointX[i];
                b.y = kWaypointY[i];
            }
        } else if (b.state == QB_FLYING) {
            const int k = b.step;
            const int tx = 24 * g_CursorX, ty = 24 * g_CursorY;
            // Step 0 gives the last waypoint and step 30 the cursor cell. With the cursor at
            // column 5, step 15 gives 120 - 15 * 188 / 30 = 26, halfway. The target is read anew
            // each frame, so moving the cursor bends the flight.
            b.x = tx + (k - 30) * (tx - kWaypointX[8]) / 30;
            b.y = ty + (k - 30) * (ty - kWaypointY[8]) / 30;
            b.height = kFlightHeight[k];
        }
    }
}

void PlayStep() {
    const int t = g_QueueTimer;
    ++g_QueueTimer;
    // The timer counts from 0 through the limit, so a beat lasts 71 - g_Level frames: 71 at level
    // 0 and 41 at level 30, still longer than the flight of 31.
    if (t >= 70 - g_Level) {
        g_QueueAdvance = 1;
        g_QueueTimer = 0;
    } else {
        g_QueueAdvance = 0;
    }

    UpdateParticles();
    UpdatePopups();
    MoveCursor();

    bool over = false, cleared = false;
    for (QueueBall& b : g_Queue) {
        if (b.state == QB_QUEUED) {
            if (b.step >= 1) {
                ++b.step;
                if (b.step > 8) {
                    b.step = 0;
                    ++b.index;
                }
            }
            // Tested after the step above, so a ball that has just reached its place can leave on
            // the same beat.
            if (b.step == 0 && g_QueueAdvance) {
                if (b.index == 8) {
                    b.state = QB_FLYING;
                    b.step = 0;
                    PlaySoundSlot(SOUND_FALLING);
                } else {
                    b.step = 1;
                }
            }
        } else if (b.state == QB_FLYING) {
            ++b.step;
            if (b.step > FLIGHT_FRAMES && !LandBall(b, &cleared)) over = true;
        }
    }

    // Refilling comes before placing so that a new ball has its position before it is drawn.
    RefillQueue();
    PlaceBalls();
    DrawPlayScreen();

    if (over) {
        for (QueueBall& b : g_Queue) {
            // The ball that failed to land is already free, so it makes no burst of its own.
            if (b.state == QB_FREE) continue;
            b.state = QB_FREE;
            AddBurst(g_BoardX + b.x - 4, g_BoardY + b.y - 4);
        }
        PlaySoundSlot(SOUND_CRASH);
        SetFrame(9);
    } else if (cleared) {
        g_LevelCounter += 2;
        g_NextIsBomb = 1;
        SetFrame(8);
    }
}

void ClearingStep() {
    UpdateParticles();
    UpdatePopups();
    MoveCursor();

    bool done = false;
    // One ring goes every eight frames, and countdowns above 1 drop by one in the same pass.
    if (g_SceneFrame % 8 == 1) {
        bool lowered = false;
        for (int y = 0; y < g_BoardHeight; ++y) {
            for (int x = 0; x < g_BoardWidth; ++x) {
                int& c = g_ClearCountdown[x][y];
                if (c == 1) {
                    const int px = g_BoardX + 24 * x, py = g_BoardY + 24 * y;
                    for (int s = 0; s < 30; ++s) AddSpark(px, py, 0.0, 0);
                    AddBurst(px - 4, py - 4);
                    c = 0;
                    g_BallMap[x][y] = 0;
                    PlaySoundSlot(SOUND_POP);
                } else if (c > 1) {
                    --c;
                    lowered = true;
                }
            }
        }
        // Done in the pass that lowers nothing: countdowns 1, 2, 3, 4 take four passes.
        done = !lowered;
    }

    DrawPlayScreen();

    if (done) {
        // The cursor can move during the clearing, so the pop-up appears where it stands at the
        // end, not where the ball landed.
        AddScorePopup(g_BoardX + 24 * g_CursorX, g_BoardY + 24 * g_CursorY);
        g_Score += g_PendingScore;
        SetFrame(7);
    }
}
