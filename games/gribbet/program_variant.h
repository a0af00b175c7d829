// gribbet's variant of the shared modules (see runtime/input_sound/variant.h
// and runtime/shell2d/shell2d_variant.h for what each choice means).
#pragma once

// Key flags: arrows, Z or Space, X, C on flags 1-7, Enter (and controller
// buttons 0-8) on flag 13; buttons 0-2 also set flags 5-7.
#define INPUT_FLAG_COUNT 16
#define INPUT_HAS_LETTER_KEYS 0
#define INPUT_ENTER_ON_11 0

// Sound slots: one performance, muted while the window is in the background;
// one slot (the music) can be stopped, nothing stops all.
#define SOUND_TWO_PERFORMANCES 0
#define SOUND_HAS_MUTE 1
#define SOUND_HAS_STOP_ALL 0
#define SOUND_HAS_STOP_SLOT 1

// The sheet: 8-pixel cells, glyphs A-Z at 20, digits at 90, symbols at 50,
// DrawNumber(x, y, digits, value) with the digits at 90; a clip rectangle,
// no DrawSheetRect.
#define SHELL2D_CELL_SIZE 8
#define SHELL2D_HAS_SET_CLIP_RECT 1
#define SHELL2D_HAS_DRAW_SHEET_RECT 0
#define SHELL2D_GLYPH_LETTERS 20
#define SHELL2D_GLYPH_DIGITS 90
#define SHELL2D_GLYPH_SYMBOLS 50
#define SHELL2D_NUMBER_IN_CELLS 0
#define SHELL2D_NUMBER_DIGITS 90
