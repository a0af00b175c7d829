// The round-select dial: the numbers 1 to 24 on a circle about the screen
// centre; dragging with the left button turns it, Left and Right step it,
// and the number in the window below the centre is the chosen round. A
// click (or Space or Z) in the centre box starts a new game there when the
// round is unlocked.
#pragma once

extern double g_DialAngle;    // the dial's rotation, radians
extern int g_DialKeyWait;     // frames before the next key step
extern int g_DialShownRound;  // the round shown by the previous draw
// The drag uses the play controls' g_bButtonHeld (the button was down in the
// previous frame) and g_PrevMouseAngle (the pointer's angle then), player.h.

constexpr double DIAL_STEP = 0.26179933333333333;  // between two numbers
constexpr double DIAL_DOWN = -1.570796;            // straight below the centre
constexpr double DIAL_WINDOW_LOW = -1.7016956666666667;
constexpr double DIAL_WINDOW_HIGH = -1.4398963333333334;

// g_Round = n mod 24 (0 giving 24), and the dial turned so that it stands in
// the window.
void SetRound(int n);
void RoundSelectUpdate();
// Number k's angle on the dial, in -pi..pi.
double DialNumberAngle(int k);
bool InDialWindow(double angle);
// The number in the window becomes the chosen round (the dial's drawing does
// this as it draws the numbers).
void PickDialRound();
// The pointer lies in the start button's box about the screen centre.
bool CursorInStartBox();

void RoundSelectDraw();
// The ring and the numbers, offset pixels lower; the number in the window
// becomes the chosen round, and a new one sounds.
void DrawDial(int offset);
