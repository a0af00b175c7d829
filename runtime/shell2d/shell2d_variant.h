// What differs between the three 2D programs in their shell and sprite
// drawing. Each program's build defines exactly one ARCADE_PROGRAM_<NAME>.
#pragma once

#if defined(ARCADE_PROGRAM_ORVANNE) + defined(ARCADE_PROGRAM_GRIBBET) + defined(ARCADE_PROGRAM_KAPPELO) != 1
#error "define exactly one of ARCADE_PROGRAM_ORVANNE, ARCADE_PROGRAM_GRIBBET, ARCADE_PROGRAM_KAPPELO"
#endif

#if defined(ARCADE_PROGRAM_ORVANNE)
#define SHELL2D_CELL_SIZE 16
#define SHELL2D_HAS_SET_CLIP_RECT 1
#define SHELL2D_HAS_DRAW_SHEET_RECT 1
#define SHELL2D_GLYPH_LETTERS 10   // 'A'..'Z'
#define SHELL2D_GLYPH_DIGITS 0     // '0'..'9'
#define SHELL2D_GLYPH_SYMBOLS 230  // "?!_./+*=c:"
#define SHELL2D_NUMBER_IN_CELLS 1  // DrawNumber(column, row, digits, value, xOffset)
#define SHELL2D_NUMBER_DIGITS 0
#elif defined(ARCADE_PROGRAM_GRIBBET)
#define SHELL2D_CELL_SIZE 8
#define SHELL2D_HAS_SET_CLIP_RECT 1
#define SHELL2D_HAS_DRAW_SHEET_RECT 0
#define SHELL2D_GLYPH_LETTERS 20
#define SHELL2D_GLYPH_DIGITS 90
#define SHELL2D_GLYPH_SYMBOLS 50
#define SHELL2D_NUMBER_IN_CELLS 0  // DrawNumber(x, y, digits, value)
#define SHELL2D_NUMBER_DIGITS 90
#else
#define SHELL2D_CELL_SIZE 8
#define SHELL2D_HAS_SET_CLIP_RECT 0
#define SHELL2D_HAS_DRAW_SHEET_RECT 1
#define SHELL2D_GLYPH_LETTERS 20
#define SHELL2D_GLYPH_DIGITS 0
#define SHELL2D_GLYPH_SYMBOLS 50
#define SHELL2D_NUMBER_IN_CELLS 0
#define SHELL2D_NUMBER_DIGITS 0
#endif
