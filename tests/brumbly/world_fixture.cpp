// The world tests' helpers: a clean world and small hand-made stages.
#include "world_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "actor_pool.h"
#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "platform/headless.h"
#include "platforms.h"
#include "player.h"

// Must run before the test window is made, since it resets the headless platform as well. The
// shared state is put back one global at a time, so a value that is not assigned here, such as
// g_CameraPos, is put back by the fixture that changes it.
void ResetWorld() {
    plat::headless::Reset();
    ClearStage();
    for (Ball& b : g_Balls) b = Ball{};
    for (Actor& a : g_Actors) a = Actor{};
    for (Effect& e : g_Effects) e = Effect{};
    for (RotatingRegion& r : g_Regions) r = RotatingRegion{};
    g_Gravity = Vec3();
    g_Scene = SCENE_PLAY;
    g_SceneFrame = 0;
    g_FrameCount = 0;
    g_Round = 1;
    g_Lives = 2;
    g_Score = 0;
    g_TargetsLeft = 0;
    g_bFinePlay = 1;
    g_MouseAngle = 0;
    g_bMouseLeft = 0;
    g_bTransitionActive = 0;
    g_TransitionState = 0;
    g_TransitionCounter = 0;
    g_TransitionScene = 0;
    g_TransitionMessage = 0;
    g_WorldAngle = 0;
    g_AngleOffset = 0;
    g_PrevMouseAngle = 0;
    g_bButtonHeld = 0;
    g_ParasolAngle = 0;
    g_ParasolWorldAngle = 0;
    g_bNoParasol = 0;
    g_ShaftBase = g_ShaftTip = g_ShaftMiddle = g_CanopyLeft = g_CanopyRight = Vec3();
    for (int k = 0; k < SWEEP_STEPS; ++k) g_SweepBases[k] = g_SweepTips[k] = Vec3();
    g_BallSparkleTimer = g_ParasolSparkleTimer = 0;
    g_BlinkState = g_BlinkTimer = 0;
}

// A row's text starts at column 1, so the width is the longest text plus one: " *** " has 5
// characters and gives 6. The rows and sizes are set before the bounds and the build.
void BuildTestStage(std::initializer_list<const char*> rows) {
    ClearStage();
    int width = 0, row = 0;
    for (const char* text : rows) {
        SetStageRow(1, row++, text);
        width = std::max(width, static_cast<int>(std::strlen(text)) + 1);
    }
    g_StageWidth = width;
    g_StageHeight = row;
    SetStageBounds();
    SetTheme(1);
    BuildStage();
}

// Subtracting the cell's corner (32 px a cell) lets equal shapes compare equal wherever they
// stand: in column 3, x = 100 becomes 4. Column and row must lie inside the grid.
std::vector<LocalSegment> CellSegments(int column, int row) {
    std::vector<LocalSegment> out;
    const StageCell& cell = g_StageGrid[column][row];
    for (int i = 0; i < CELL_SEGMENTS; ++i) {
        if (!cell.segmentUsed[i]) continue;
        const Segment& s = cell.segments[i];
        out.push_back({s.a.x - 32.0 * column, s.a.y - 32.0 * row, s.b.x - 32.0 * column, s.b.y - 32.0 * row,
                       cell.segmentTypes[i]});
    }
    return out;
}

std::string Describe(const std::vector<LocalSegment>& segments) {
    std::string text;
    // Four %g values of at most 13 characters, an int of 11 and 14 fixed characters make 77, so a
    // line fits.
    char line[96];
    for (const LocalSegment& s : segments) {
        std::snprintf(line, sizeof line, "(%g,%g)-(%g,%g) type %d\n", s.ax, s.ay, s.bx, s.by, s.type);
        text += line;
    }
    return text;
}
