// brumbly's game driven frame by frame without its shell or its drawing: the
// same steps as the program's frame up to the scene's update, with the
// pointer and the left button given by the caller, and the dial's choice of
// round that its drawing makes. For tests of the rules and for the search
// that makes the stored runs; the stored runs themselves are played through
// the whole program.
#pragma once

// Every pool and every value of the game as a freshly started process has
// them, and the platform's state (keys, pointer, generator) reset.
void FreshProcess();
// The game's set-up after the sounds, sprites and glyphs (the splash is on).
void StartGameLogic();
// One frame with the pointer at (x, y) in screen pixels and the left button.
// Keys are whatever the headless key state holds.
void LogicFrame(int x, int y, bool left);
