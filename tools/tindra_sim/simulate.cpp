// Plays one stage attempt through the stored-run path, frame by frame as the
// play scene runs it.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "graphics.h"
#include "platform/core.h"
#include "platform/headless_video3d.h"
#include "scenes.h"
#include "tindra_sim.h"
#include "world.h"

namespace tindra_sim {

// Runs a stage attempt from stored input and tells how it ended. Simulate puts the run into the
// stage's replay slot, starts playback, then steps PlayFrame until a clear, a miss or the frame
// limit, sampling path points and hashes on the way. PlayInputFrame does the same one frame at a
// time, for callers that choose input as they go and use SaveWorld and RestoreWorld to try again
// from one point. All of it works on the game's global state, so only one attempt can be in
// progress, and StartPlayback has to come before any stepping.
const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Cleared: return "cleared";
        case Outcome::Miss: return "miss";
        case Outcome::TimeOut: return "time-out";
        default: return "none";
    }
}

bool StageAuthored(int stage) { return GetStageData(stage) != nullptr; }

// Repeated calls are cheap: the device, font and sprites are made only while there is no device,
// but recording is switched off each time.
void StartDrawing() {
    if (g_pd3dDevice == nullptr && plat::Succeeded(InitGraphicsDevice(nullptr))) {
        CreateTextFont();
        DefineSprites();
    }
    plat::headless::RecordCalls3D(false);
}

// The program leaves its font description to the end of the process; a tool
// that starts drawing again frees it here.
void StopDrawing() {
    ReleaseGraphics();
    plat::DeleteObject(g_hFont);
    g_hFont = nullptr;
}

void StartPlayback(int stage) {
    StartDrawing();
    g_Player.stage = stage;
    SetScene(SCENE_PLAY);
    ResetGame();
    StartStage();
    g_ReplayFlag = 1;
    g_SceneFrames += 1;  // the end of the select scene's frame
}

// The play scene's frame as the game runs it: the world's step, the drawing
// (in which the heroine's miss and clear sequences run), the end of the frame.
void PlayFrame() {
    if (g_pd3dDevice == nullptr) StartDrawing();
    UpdatePlayScene();
    g_SceneFrames += 1;
}

namespace {

const char* ObjectName(int type) {
    switch (type) {
        case OBJECT_FLYER: return "flyer";
        case OBJECT_SHOOTER: return "shooter";
        case OBJECT_WALL_SAW: return "wall saw";
        case OBJECT_BULLET: return "bullet";
        case OBJECT_BOUNCER: return "bouncer";
        case OBJECT_CUTTING_BOUNCER: return "cutting bouncer";
        default: return "object";
    }
}

// The radius within which an object is a miss, or 0.
float TouchRadius(const StageObject& o) {
    // A saw or bullet counts whatever its dead value; the four enemy kinds count only while dead
    // is 0. Callers take 0 as "cannot touch" and skip the object.
    if (o.type == OBJECT_WALL_SAW) return 60.0f;
    if (o.type == OBJECT_BULLET) return 10.0f;
    const bool enemy = o.type == OBJECT_FLYER || o.type == OBJECT_SHOOTER || o.type == OBJECT_BOUNCER ||
                       o.type == OBJECT_CUTTING_BOUNCER;
    return enemy && o.dead == 0.0f ? 16.0f : 0.0f;
}

// How far the object is from touching her: the larger of the two axis gaps.
float TouchMargin(const StageObject& o, float r) {
    const float gapX = std::fabs(g_Player.x - o.x) - r;
    const float gapY = std::fabs(g_Player.y - 8 - o.y) - r;
    // Taking the larger gap makes the touch area a square: the result is negative only when both
    // axes overlap. With radius 16 and distances 20 and 5, the gaps are 4 and -11, so the margin
    // is 4 and she is not touched.
    return gapX > gapY ? gapX : gapY;
}

// What the heroine touched in the frame her miss began.
std::string MissCause() {
    const PlayerState& p = g_Player;
    // Tests the corners of a 12-pixel square around her. Spikes come first, so a spike is named
    // even when an object overlaps her too.
    if (IsSpikeAt(p.x - 6, p.y - 6) || IsSpikeAt(p.x - 6, p.y + 6) || IsSpikeAt(p.x + 6, p.y - 6) ||
        IsSpikeAt(p.x + 6, p.y + 6))
        return "spike";
    for (int i = 0; i < OBJECT_SLOTS; ++i) {
        const StageObject& o = g_Objects[i];
        const float r = TouchRadius(o);
        if (r > 0.0f && TouchMargin(o, r) < 0.0f) {
            char text[96];
            std::snprintf(text, sizeof text, "%s %d at (%.1f, %.1f)", ObjectName(o.type), i, o.x, o.y);
            return text;
        }
    }
    return "";
}

PathPoint PathNow() {
    const PlayerState& p = g_Player;
    PathPoint point = {g_RecordCounter, p.x, p.y, p.mode, p.ropeMode, p.itemsLeft, p.timeSeconds, p.timeTenths, 0, 0};
    for (int i = 0; i < OBJECT_SLOTS; ++i) {
        const float r = TouchRadius(g_Objects[i]);
        if (r == 0.0f) continue;
        const float margin = TouchMargin(g_Objects[i], r);
        // The first object with a radius is taken whatever its margin; threatMargin starts at 0,
        // which a positive margin could not beat.
        if (point.threat == 0 || margin < point.threatMargin) {
            point.threat = i;
            point.threatMargin = margin;
        }
    }
    return point;
}

}  // namespace

bool PlayInputFrame(int stage, std::uint8_t input) {
    // Input goes one place past the counter, matching Simulate, which leaves index 0 unused.
    // Outside the buffer the input is dropped, yet the frame is still played.
    if (g_RecordCounter + 1 >= 0 && g_RecordCounter + 1 < RECORD_BUFFER_SIZE)
        g_ReplayBlock.slots[stage].run[g_RecordCounter + 1] = input;
    PlayFrame();
    return g_Player.mode != PLAYER_MISS;
}

// Must mirror RestoreWorld field for field: state saved but not restored, or the reverse, would
// leak from one tried continuation into the next.
void SaveWorld(WorldSnapshot* s) {
    s->player = g_Player;
    s->rope = g_Rope;
    std::memcpy(s->objects, g_Objects, sizeof s->objects);
    std::memcpy(s->effects, g_Effects, sizeof s->effects);
    std::memcpy(s->items, g_Items, sizeof s->items);
    s->recordCounter = g_RecordCounter;
    s->sceneFrames = g_SceneFrames;
    s->idleFrames = g_IdleFrames;
    std::memcpy(s->trail, g_CameraTrail, sizeof s->trail);
}

void RestoreWorld(const WorldSnapshot& s) {
    g_Player = s.player;
    g_Rope = s.rope;
    std::memcpy(g_Objects, s.objects, sizeof s.objects);
    std::memcpy(g_Effects, s.effects, sizeof s.effects);
    std::memcpy(g_Items, s.items, sizeof s.items);
    g_RecordCounter = s.recordCounter;
    g_SceneFrames = s.sceneFrames;
    g_IdleFrames = s.idleFrames;
    std::memcpy(g_CameraTrail, s.trail, sizeof s.trail);
}

Result Simulate(const Options& options, const InputRun& run, bool useStoredRun) {
    // Seeding comes before the stage start, so random draws made during the start repeat for the
    // same seed too.
    plat::srand(options.seed);
    ReplaySlot& slot = g_ReplayBlock.slots[options.stage];
    if (!useStoredRun) {
        // Clearing the slot first means that frames after the end of the run play with no keys
        // held, not with the tail of an earlier run.
        std::memset(slot.run, 0, sizeof slot.run);
        // Frame 1 sits at index 1, so one byte fewer than the buffer fits; a longer run is cut
        // there without notice.
        const std::size_t frames = run.size() < RECORD_BUFFER_SIZE - 1 ? run.size() : RECORD_BUFFER_SIZE - 1;
        if (frames > 0) std::memcpy(slot.run + 1, run.data(), frames);
        slot.stored = 1;
    }
    StartPlayback(options.stage);

    Result r;
    const int maxFrames = options.maxFrames < RECORD_BUFFER_SIZE ? options.maxFrames : RECORD_BUFFER_SIZE - 1;
    for (int frame = 1; frame <= maxFrames; ++frame) {
        PlayFrame();
        if (options.pathEvery > 0 && frame % options.pathEvery == 0) r.path.push_back(PathNow());
        if (options.hashEvery > 0 && frame % options.hashEvery == 0) r.hashes.push_back(HashWorldState());
        r.frame = frame;
        if (g_Player.mode == PLAYER_CLEAR) {
            r.outcome = Outcome::Cleared;
        } else if (g_Player.mode == PLAYER_MISS) {
            // A clock at zero takes precedence: a miss beginning with 0 seconds and 0 tenths left
            // is reported as a time-out, with no cause.
            const bool clockOut = g_Player.timeSeconds == 0 && g_Player.timeTenths == 0;
            r.outcome = clockOut ? Outcome::TimeOut : Outcome::Miss;
            if (!clockOut) r.cause = MissCause();
        }
        if (r.outcome != Outcome::None) break;
    }
    // Adds the closing frame when sampling did not land on it: with pathEvery 10 and an end at
    // frame 47, the points up to 40 are followed by one for 47.
    if (options.pathEvery > 0 && (r.path.empty() || r.path.back().frame != r.frame)) r.path.push_back(PathNow());
    r.seconds = g_Player.timeSeconds;
    r.tenths = g_Player.timeTenths;
    r.itemsLeft = g_Player.itemsLeft;
    return r;
}

}  // namespace tindra_sim
