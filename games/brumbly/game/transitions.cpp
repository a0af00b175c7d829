// The screen transition's frame: the rings closing, the message card, the
// switch of scene, the rings opening, and a cleared round's result.
#include "transitions.h"

#include "game_setup.h"
#include "game_state.h"
#include "key_flags.h"
#include "platform/core.h"
#include "play_data.h"
#include "round_select.h"
#include "scenes.h"
#include "sound_slots.h"
#include "stage.h"

// Advances the wipe one step per TransitionStep call: the counter climbs to 64 while closing, is
// reloaded with the card's length and counted down, then is reloaded with 64 and falls to 0 while
// opening, which clears the active flag. The scene changes in MessageStep, as the card ends and
// the opening begins. A RESULT card is reckoned once, on the step that ends the closing and before
// NextRound moves g_Round on, so the records go to the round just played.
Vec3 g_WipeRings[300];
int g_ClearSeconds = 0, g_ClearTenths = 0;
int g_ResultScore = 0, g_TimeBonus = 0, g_FinePlayBonus = 0;
int g_bNewTotalRecord = 0, g_bNewTimeRecord = 0;

namespace {

constexpr int FINE_PLAY_BONUS = 5000;

// A corner jittered by up to 20 px across and 10 px down.
Vec3 Jittered(int x, int y) {
    // Two statements fix the order of the draws, across first and then down; as constructor
    // arguments their order would be unspecified. The offsets are 0..19 and 0..9.
    const int jx = plat::rand() % 20;
    const int jy = plat::rand() % 10;
    return Vec3(x + jx, y + jy, 0);
}

void CloseEnded() {
    g_TransitionState = TRANS_MESSAGE;
    g_TransitionCounter = MESSAGE_FRAMES;
    if (g_TransitionMessage == MSG_RESULT) {
        // Must run only once per cleared round: it adds the bonuses into g_Score, so a second call
        // would count them again.
        ReckonResult();
        g_TransitionCounter = RESULT_FRAMES;
    } else if (g_TransitionMessage == MSG_GAME_OVER) {
        // Stopping comes first, as the reverse order would cut off the tune just started.
        StopAllSounds();
        g_CurrentMusic = SOUND_GAME_OVER;
        PlaySoundSlot(SOUND_GAME_OVER);
        g_TransitionCounter = GAME_OVER_FRAMES;
    }
}

void NextRound() {
    ++g_Round;
    if (g_Round > ROUND_COUNT) {
        SetScene(SCENE_ENDING);
        return;
    }
    SetRound(g_Round);
    // The unlocked round only ever rises, so replaying an early round does not lock later ones.
    if (g_PlayData[PLAY_DATA_UNLOCKED] < g_Round) g_PlayData[PLAY_DATA_UNLOCKED] = g_Round;
    WritePlayData();
    SetScene(SCENE_PLAY);
}

void MessageStep() {
    // Counting comes before the test, so an undismissed 64-frame card ends on its 64th step. It
    // ends silently; only a dismissal clicks.
    --g_TransitionCounter;
    // Level, not edge: a button still held when the card comes up dismisses it.
    const bool dismissed = GetInputFlag(INPUT_UP) || GetInputFlag(INPUT_BUTTON1) || g_bMouseLeft;
    if (g_TransitionCounter > 0 && !dismissed) return;
    if (dismissed) PlaySoundSlot(SOUND_CLICK);
    g_TransitionState = TRANS_OPENING;
    g_TransitionCounter = WIPE_FRAMES;
    if (g_TransitionMessage == MSG_RESULT)
        NextRound();
    else
        SetScene(g_TransitionScene);  // for the play scene: the same round again
}

}  // namespace

void ZeroResult() {
    g_ClearSeconds = g_ClearTenths = 0;
    g_ResultScore = g_TimeBonus = g_FinePlayBonus = 0;
    g_bNewTotalRecord = g_bNewTimeRecord = 0;
}

void BuildWipeTable() {
    // Quad 0 is the exact screen edge and the last one collapses to the centre, so neither the
    // border nor the middle is left open. For k = 1 the unjittered corners are (30, 20) and (750,
    // 560); for k = 9 they are (350, 260) and (430, 320).
    Vec3 quads[WIPE_RINGS + 1][4];
    quads[0][0] = Vec3(0, 0, 0);
    quads[0][1] = Vec3(800, 0, 0);
    quads[0][2] = Vec3(800, 600, 0);
    quads[0][3] = Vec3(0, 600, 0);
    for (int k = 1; k < WIPE_RINGS; ++k) {
        const int off = 40 * k, a = 30 * k;
        quads[k][0] = Jittered(off - 10, a - 10);    // top-left
        quads[k][1] = Jittered(790 - off, a - 10);   // top-right
        quads[k][2] = Jittered(790 - off, 590 - a);  // bottom-right
        quads[k][3] = Jittered(off - 10, 590 - a);   // bottom-left
    }
    for (Vec3& corner : quads[WIPE_RINGS]) corner = Vec3(400, 300, 0);

    for (int k = 0; k < WIPE_RINGS; ++k) {
        const Vec3* o = quads[k];
        const Vec3* i = quads[k + 1];
        // Each side is a band between outer edge o and inner edge i, cut into two triangles, in
        // the order left, top, right, bottom. Neighbouring rings share a quad's jittered corners,
        // so they meet without gaps.
        const Vec3 ring[WIPE_RING_VERTICES] = {o[0], i[0], o[3], o[3], i[0], i[3], o[0], o[1], i[1], o[0], i[1], i[0],
                                               o[1], o[2], i[2], o[1], i[2], i[1], o[2], o[3], i[3], o[2], i[3], i[2]};
        for (int v = 0; v < WIPE_RING_VERTICES; ++v) g_WipeRings[WIPE_RING_VERTICES * k + v] = ring[v];
    }
}

void TransitionStep() {
    switch (g_TransitionState) {
        case TRANS_CLOSING:
            if (++g_TransitionCounter == WIPE_FRAMES) CloseEnded();
            break;
        case TRANS_MESSAGE: MessageStep(); break;
        case TRANS_OPENING:
            if (--g_TransitionCounter == 0) g_bTransitionActive = 0;
            break;
        default: break;
    }
}

void ReckonResult() {
    // With 12.3 seconds left this is 123, a bonus of 1230; a score of 2000 with the fine-play
    // bonus then totals 8230.
    const int tenths = g_ClearSeconds * 10 + g_ClearTenths;
    g_ResultScore = g_Score;
    g_TimeBonus = tenths * 10;
    g_FinePlayBonus = g_bFinePlay == 1 ? FINE_PLAY_BONUS : 0;
    g_Score = g_ResultScore + g_TimeBonus + g_FinePlayBonus;
    // Strictly less, so equalling a record does not count as a new one. More time left is the
    // better time.
    g_bNewTotalRecord = g_PlayData[g_Round] < g_Score;
    if (g_bNewTotalRecord) g_PlayData[g_Round] = g_Score;
    g_bNewTimeRecord = g_PlayData[PLAY_DATA_TIME + g_Round] < tenths;
    if (g_bNewTimeRecord) g_PlayData[PLAY_DATA_TIME + g_Round] = tenths;
    WritePlayData();  // record or not; a failed write leaves the records in memory
}
