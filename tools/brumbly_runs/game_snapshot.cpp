// Capturing a round in play and putting it back: what decides what happens
// next, without what only shows.
#include "game_snapshot.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "actor_pool.h"
#include "balls.h"
#include "game_setup.h"
#include "game_state.h"
#include "platforms.h"
#include "play.h"
#include "player.h"
#include "scenes.h"
#include "stage.h"
#include "transitions.h"
#include "world_view.h"

namespace {

// The part of a ball before its history rings (which only show).
constexpr std::size_t kBallPart = offsetof(Ball, positionHistory);
// The part of an actor before its body rings (which only fliers use).
constexpr std::size_t kActorPart = offsetof(Actor, bodyPositions);

// One breakable block, found again by its grid position. Just its used segments and sprite flag
// are kept, so the rest of the cell has to stay as built between capture and restore.
struct Cell {
    int column, row;
    std::uint8_t used[CELL_SEGMENTS];
    std::uint8_t hasSprite;
};

}  // namespace

// Balls and actors are kept as pairs of pool index and raw bytes, for the slots in use; platforms
// are kept whole. A new global that the rules read needs a field here and a line in both
// CaptureGame and RestoreGame, or states tried one after another would leak into each other.
struct GameSnapshot {
    std::vector<std::pair<int, std::vector<unsigned char>>> balls, actors;
    Platform platforms[PLATFORM_COUNT];
    std::vector<Cell> breakables;
    // Scalars.
    int scene, sceneFrame, frameCount, round, lives, score, targetsLeft, finePlay;
    double mouseAngle;
    std::uint8_t mouseLeft, transitionActive;
    int transitionState, transitionCounter, transitionScene, transitionMessage;
    int timeSeconds, timeTenths, bannerKind, bannerTimer, clearSeconds, clearTenths, currentMusic;
    Vec3 gravity, mouseOffset;
    CameraPosition camera;
    CameraPixel cameraPixel;
    double worldAngle, angleOffset, prevMouseAngle, parasolAngle, parasolWorldAngle;
    int buttonHeld;
    std::uint8_t noParasol;
    Vec3 shaftBase, shaftTip, shaftMiddle, canopyLeft, canopyRight;
    Vec3 sweepBases[SWEEP_STEPS], sweepTips[SWEEP_STEPS];
    int ballSparkles, parasolSparkles, blinkState, blinkTimer;
};

// Defined here because the delete needs the complete type, while the header only declares it;
// callers can hold a SnapshotPtr without seeing the fields.
void SnapshotDeleter::operator()(GameSnapshot* s) const { delete s; }

SnapshotPtr CaptureGame() {
    SnapshotPtr s(new GameSnapshot);
    for (int i = 0; i < BALL_COUNT; ++i) {
        // A free slot is left out, and RestoreGame reads a missing index as free.
        if (g_Balls[i].state == BALL_FREE) continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&g_Balls[i]);
        // A bytewise copy, so the fields before positionHistory must not own memory: the same
        // bytes may be put back many times.
        s->balls.emplace_back(i, std::vector<unsigned char>(bytes, bytes + kBallPart));
    }
    for (int i = 0; i < ACTOR_COUNT; ++i) {
        const Actor& a = g_Actors[i];
        if (a.state == ACTOR_FREE) continue;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&a);
        // The length of the vector records which size was taken: the whole Actor for a flier,
        // otherwise the part before bodyPositions. RestoreGame copies back just that many bytes.
        s->actors.emplace_back(
            i, std::vector<unsigned char>(bytes, bytes + (a.kind == ACTOR_FLIER ? sizeof(Actor) : kActorPart)));
    }
    std::memcpy(static_cast<void*>(s->platforms), g_Platforms, sizeof g_Platforms);
    for (int c = 0; c < STAGE_SIZE; ++c)
        for (int r = 0; r < STAGE_SIZE; ++r) {
            const StageCell& cell = g_StageGrid[c][r];
            // Other kinds of cell are not recorded, so a snapshot fits only the stage it was
            // captured on.
            if (cell.kind != CELL_BREAKABLE) continue;
            Cell saved{c, r, {}, cell.hasSprite};
            std::memcpy(saved.used, cell.segmentUsed, CELL_SEGMENTS);
            s->breakables.push_back(saved);
        }
    s->scene = g_Scene, s->sceneFrame = g_SceneFrame, s->frameCount = g_FrameCount, s->round = g_Round;
    s->lives = g_Lives, s->score = g_Score, s->targetsLeft = g_TargetsLeft, s->finePlay = g_bFinePlay;
    s->mouseAngle = g_MouseAngle, s->mouseLeft = g_bMouseLeft, s->transitionActive = g_bTransitionActive;
    s->transitionState = g_TransitionState, s->transitionCounter = g_TransitionCounter;
    s->transitionScene = g_TransitionScene, s->transitionMessage = g_TransitionMessage;
    s->timeSeconds = g_TimeSeconds, s->timeTenths = g_TimeTenths, s->bannerKind = g_BannerKind;
    s->bannerTimer = g_BannerTimer, s->clearSeconds = g_ClearSeconds, s->clearTenths = g_ClearTenths;
    s->currentMusic = g_CurrentMusic, s->gravity = g_Gravity, s->mouseOffset = g_MouseOffset;
    s->camera = g_CameraPos, s->cameraPixel = g_CameraPixel;
    s->worldAngle = g_WorldAngle, s->angleOffset = g_AngleOffset, s->prevMouseAngle = g_PrevMouseAngle;
    s->parasolAngle = g_ParasolAngle, s->parasolWorldAngle = g_ParasolWorldAngle;
    s->buttonHeld = g_bButtonHeld, s->noParasol = g_bNoParasol;
    s->shaftBase = g_ShaftBase, s->shaftTip = g_ShaftTip, s->shaftMiddle = g_ShaftMiddle;
    s->canopyLeft = g_CanopyLeft, s->canopyRight = g_CanopyRight;
    for (int k = 0; k < SWEEP_STEPS; ++k) s->sweepBases[k] = g_SweepBases[k], s->sweepTips[k] = g_SweepTips[k];
    s->ballSparkles = g_BallSparkleTimer, s->parasolSparkles = g_ParasolSparkleTimer;
    s->blinkState = g_BlinkState, s->blinkTimer = g_BlinkTimer;
    return s;
}

// Needs the same round still built, since the stage's layout is not in the snapshot. The snapshot
// is only read, so the search can restore one state again for every angle it tries.
void RestoreGame(const GameSnapshot& s) {
    // Every slot is freed before the saved ones are copied in. If slot 5 was free at capture and
    // has been filled since, the snapshot has no entry for it, and without this pass that ball
    // would stay in play. The actors below need the same.
    for (Ball& b : g_Balls) b.state = BALL_FREE;
    for (const auto& [i, bytes] : s.balls) std::memcpy(static_cast<void*>(&g_Balls[i]), bytes.data(), bytes.size());
    for (Actor& a : g_Actors) a.state = ACTOR_FREE;
    // For an actor that is not a flier the body rings keep whatever the slot held before.
    for (const auto& [i, bytes] : s.actors) std::memcpy(static_cast<void*>(&g_Actors[i]), bytes.data(), bytes.size());
    std::memcpy(static_cast<void*>(g_Platforms), s.platforms, sizeof g_Platforms);
    for (const Cell& c : s.breakables) {
        StageCell& cell = g_StageGrid[c.column][c.row];
        std::memcpy(cell.segmentUsed, c.used, CELL_SEGMENTS);
        // The search's Key reads hasSprite to tell states apart, so it has to go back along with
        // the segments.
        cell.hasSprite = c.hasSprite;
    }
    g_Scene = s.scene, g_SceneFrame = s.sceneFrame, g_FrameCount = s.frameCount, g_Round = s.round;
    // g_TargetsLeft has to agree with the actors restored above: the search takes a drop in this
    // count as a target reached, but reads the positions of the remaining targets from the actor
    // pool.
    g_Lives = s.lives, g_Score = s.score, g_TargetsLeft = s.targetsLeft, g_bFinePlay = s.finePlay;
    g_MouseAngle = s.mouseAngle, g_bMouseLeft = s.mouseLeft, g_bTransitionActive = s.transitionActive;
    g_TransitionState = s.transitionState, g_TransitionCounter = s.transitionCounter;
    g_TransitionScene = s.transitionScene, g_TransitionMessage = s.transitionMessage;
    g_TimeSeconds = s.timeSeconds, g_TimeTenths = s.timeTenths, g_BannerKind = s.bannerKind;
    g_BannerTimer = s.bannerTimer, g_ClearSeconds = s.clearSeconds, g_ClearTenths = s.clearTenths;
    g_CurrentMusic = s.currentMusic, g_Gravity = s.gravity, g_MouseOffset = s.mouseOffset;
    g_CameraPos = s.camera, g_CameraPixel = s.cameraPixel;
    g_WorldAngle = s.worldAngle, g_AngleOffset = s.angleOffset, g_PrevMouseAngle = s.prevMouseAngle;
    g_ParasolAngle = s.parasolAngle, g_ParasolWorldAngle = s.parasolWorldAngle;
    g_bButtonHeld = s.buttonHeld, g_bNoParasol = s.noParasol;
    g_ShaftBase = s.shaftBase, g_ShaftTip = s.shaftTip, g_ShaftMiddle = s.shaftMiddle;
    g_CanopyLeft = s.canopyLeft, g_CanopyRight = s.canopyRight;
    for (int k = 0; k < SWEEP_STEPS; ++k) g_SweepBases[k] = s.sweepBases[k], g_SweepTips[k] = s.sweepTips[k];
    g_BallSparkleTimer = s.ballSparkles, g_ParasolSparkleTimer = s.parasolSparkles;
    g_BlinkState = s.blinkState, g_BlinkTimer = s.blinkTimer;
}
