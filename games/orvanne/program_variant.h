// orvanne's variant of the shared modules (see runtime/input_sound/variant.h
// and runtime/shell2d/shell2d_variant.h for what each choice means).
#pragma once

// Key flags: Enter (and controller buttons 0-8) on flag 11, Space alone on flag 5.
#define INPUT_FLAG_COUNT 16
#define INPUT_HAS_LETTER_KEYS 0
#define INPUT_ENTER_ON_11 1

// Sound slots: one performance, muted while the window is in the background;
// the game over and the all clear stop everything.
#define SOUND_TWO_PERFORMANCES 0
#define SOUND_HAS_MUTE 1
#define SOUND_HAS_STOP_ALL 1
#define SOUND_HAS_STOP_SLOT 0

// The sheet: 16-pixel cells, glyphs A-Z at 10, digits at 0, symbols at 230,
// DrawNumber(column, row, digits, value, xOffset) with the digits at 0; a
// clip rectangle and explicit sheet rectangles.
#define SHELL2D_CELL_SIZE 16
#define SHELL2D_HAS_SET_CLIP_RECT 1
#define SHELL2D_HAS_DRAW_SHEET_RECT 1
#define SHELL2D_GLYPH_LETTERS 10
#define SHELL2D_GLYPH_DIGITS 0
#define SHELL2D_GLYPH_SYMBOLS 230
#define SHELL2D_NUMBER_IN_CELLS 1
#define SHELL2D_NUMBER_DIGITS 0
