// The round-select dial's frame: dragging and key steps turn it, and a start
// in the centre box begins a game at the chosen round.
#include "round_select.h"

#include <climits>
#include <cmath>

#include "game_state.h"
#include "key_flags.h"
#include "play_data.h"
#include "player.h"
#include "scenes.h"
#include "sound_slots.h"
#include "stage.h"

// Turns the dial and starts a game from it. The chosen round and the angle depend on each other:
// SetRound derives the angle from the number, while a drag changes only the angle and the number
// is read back from the window.
double g_DialAngle = 0.0;
int g_DialKeyWait = 0;
int g_DialShownRound = 0;

namespace {

constexpr int KEY_STEP_WAIT = 8;  // a held key steps once every 10 frames

bool StartRequested() {
    return (GetInputFlag(INPUT_BUTTON1) || g_bMouseLeft) && CursorInStartBox() && g_bButtonHeld == 0 &&
           g_Round <= g_PlayData[PLAY_DATA_UNLOCKED];
}

void Drag() {
    if (g_bMouseLeft) {
        // The first frame of a press only stores the pointer's angle; adding a difference then
        // would make the dial jump.
        if (g_bButtonHeld == 1) g_DialAngle += g_MouseAngle - g_PrevMouseAngle;
        g_PrevMouseAngle = g_MouseAngle;
        g_bButtonHeld = 1;
    } else {
        g_bButtonHeld = 0;
    }
}

void KeySteps() {
    if (g_DialKeyWait < 0) {
        if (GetInputFlag(INPUT_LEFT)) {
            SetRound(g_Round - 1);
            g_DialKeyWait = KEY_STEP_WAIT;
            return;
        }
        if (GetInputFlag(INPUT_RIGHT)) {
            SetRound(g_Round + 1);
            g_DialKeyWait = KEY_STEP_WAIT;
            return;
        }
    }
    // The wait falls from 8 to -1 in nine frames and the tenth steps again. Stopping at INT_MIN
    // avoids signed overflow on an idle dial.
    if (g_DialKeyWait > INT_MIN) --g_DialKeyWait;
}

}  // namespace

void SetRound(int n) {
    // Stepping left from 1 gives 0 and so 24; stepping right from 24 gives 25 and so 1. n must not
    // be negative, as the remainder would be too.
    g_Round = n % ROUND_COUNT;
    if (g_Round == 0) g_Round = ROUND_COUNT;
    g_DialAngle = DIAL_DOWN - (g_Round - 1) * DIAL_STEP;
}

void RoundSelectUpdate() {
    if (g_bTransitionActive) return;
    // Tested before Drag, which sets g_bButtonHeld and would make a fresh click look like a held
    // one.
    if (StartRequested()) {
        g_Lives = 2;
        g_Score = 0;
        PlaySoundSlot(SOUND_CLICK);
        StartTransition(SCENE_PLAY, MSG_NONE);
        return;
    }
    Drag();
    KeySteps();
}

double DialNumberAngle(int k) {
    const double phi = (k - 1) * DIAL_STEP + g_DialAngle;
    return std::atan2(std::sin(phi), std::cos(phi));
}

// The window is one step wide with both ends excluded, so two numbers never share it.
bool InDialWindow(double angle) { return DIAL_WINDOW_LOW < angle && angle < DIAL_WINDOW_HIGH; }

void PickDialRound() {
    for (int k = 1; k <= ROUND_COUNT; ++k)
        if (InDialWindow(DialNumberAngle(k))) g_Round = k;
}

bool CursorInStartBox() {
    return -50 < g_MouseOffset.x && g_MouseOffset.x < 50 && -50 < g_MouseOffset.y && g_MouseOffset.y < 50;
}
