// The game's set-up and the start of a round: the sound slots, the state's
// start values and the first scene, and for each round its pools, stage,
// hero, camera, decorations, music and banner.
#pragma once

// The theme music that plays now (slot 0-3), the game-over tune (4), or 99
// for none.
extern int g_CurrentMusic;

// The thirteen sound slots: the four themes' music, the game-over tune and
// the effects.
void LoadGameSounds();
// Every value of the game state back to 0, as at start-up (the record array
// and the pools excepted).
void ZeroGameState();
// The set-up after the sounds, sprites and glyphs: state, gravity, wind,
// frame line and wipe (in that order of random draws), cursor, round 1 on
// the dial, the splash, the record file.
void InitGameState();
// A round of g_Round from its start: 120.0 s, its records, a fresh stage.
void RoundStart();
