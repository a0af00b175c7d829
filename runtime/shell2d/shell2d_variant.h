// What differs between the 2D programs in their sprite drawing. Each program
// declares its choices in program_variant.h in its folder; arcade_shell2d()
// builds the shell with that header, and no other of its folder, on the
// include path (from the program's arcade_input_sound()). This header only
// checks that every choice is made.
//
//   SHELL2D_CELL_SIZE            pixels per cell of DefineSprite
//   SHELL2D_HAS_SET_CLIP_RECT    SetClipRect exists
//   SHELL2D_HAS_DRAW_SHEET_RECT  DrawSheetRect exists
//   SHELL2D_GLYPH_LETTERS        sprite id of 'A' ('B' the next, ...)
//   SHELL2D_GLYPH_DIGITS         sprite id of '0' in text
//   SHELL2D_GLYPH_SYMBOLS        sprite id of the first of "?!_./+*=c:"
//   SHELL2D_NUMBER_IN_CELLS      1: DrawNumber(column, row, digits, value, xOffset) on 10x16 text cells;
//                                0: DrawNumber(x, y, digits, value)
//   SHELL2D_NUMBER_DIGITS        sprite id of the digit 0 in DrawNumber
#pragma once

#include "program_variant.h"

#if !defined(SHELL2D_CELL_SIZE) || !defined(SHELL2D_HAS_SET_CLIP_RECT) || !defined(SHELL2D_HAS_DRAW_SHEET_RECT) || \
    !defined(SHELL2D_GLYPH_LETTERS) || !defined(SHELL2D_GLYPH_DIGITS) || !defined(SHELL2D_GLYPH_SYMBOLS) ||        \
    !defined(SHELL2D_NUMBER_IN_CELLS) || !defined(SHELL2D_NUMBER_DIGITS)
#error "program_variant.h of a 2D program must define every SHELL2D_ choice (see shell2d_variant.h)"
#endif
