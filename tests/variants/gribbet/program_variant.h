// gribbet's variant of the shared modules, for the variant tests until
// games/gribbet/program_variant.h exists (which then takes its place).
#pragma once

#define INPUT_FLAG_COUNT 16
#define INPUT_HAS_LETTER_KEYS 0
#define INPUT_ENTER_ON_11 0

// One performance, muted in the background; one slot can be stopped, not all.
#define SOUND_TWO_PERFORMANCES 0
#define SOUND_HAS_MUTE 1
#define SOUND_HAS_STOP_ALL 0
#define SOUND_HAS_STOP_SLOT 1

// 8-pixel cells, glyphs A-Z at 20, digits at 90, symbols at 50,
// DrawNumber(x, y, digits, value) with the digits at 90; no DrawSheetRect.
#define SHELL2D_CELL_SIZE 8
#define SHELL2D_HAS_SET_CLIP_RECT 1
#define SHELL2D_HAS_DRAW_SHEET_RECT 0
#define SHELL2D_GLYPH_LETTERS 20
#define SHELL2D_GLYPH_DIGITS 90
#define SHELL2D_GLYPH_SYMBOLS 50
#define SHELL2D_NUMBER_IN_CELLS 0
#define SHELL2D_NUMBER_DIGITS 90
