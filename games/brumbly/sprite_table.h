// Where every sprite of the game lies in the two texture sheets: cells of 16
// pixels, a centre in pixels (the point that lands on the drawing position,
// and the one rotation and scale turn about) and the sheet (0 "data/tex2.bmp",
// 1 "data/tex1.bmp"). The game defines them all at start-up; the sheets'
// generator draws art into every one of these rectangles.
#pragma once

struct SpriteCells {
    int id;
    int cellX, cellY;  // top-left cell
    int cellW, cellH;  // size in cells
    float centreX, centreY;
    int texture;
};

constexpr int SPRITE_CELL = 16;

inline constexpr SpriteCells kSpriteCells[] = {
    {1, 0, 11, 23, 16, 0, 0, 1},  // round-select panel behind the dial
    {2, 16, 20, 8, 8, 0, 0, 0},   // background tiles of the themes
    {3, 24, 20, 8, 8, 0, 0, 0},     {4, 0, 20, 8, 8, 0, 0, 0},
    {5, 8, 20, 8, 8, 0, 0, 0},      {6, 24, 0, 8, 8, 0, 0, 0},     // round-select background tile
    {7, 0, 3, 11, 5, 0, 0, 1},                                     // HUD panel, top left
    {9, 11, 3, 11, 8, 0, 0, 1},                                    // HUD panel, bottom right
    {10, 10, 2, 2, 2, 16, 16, 0},                                  // mouse cursor and its trail
    {11, 14, 7, 2, 3, 16, 32, 0},                                  // hero
    {12, 10, 0, 2, 2, 0, 0, 0},                                    // life icon
    {13, 12, 0, 2, 2, 16, 16, 0},                                  // signs on the HUD ring
    {14, 14, 0, 2, 2, 16, 16, 0},   {15, 26, 0, 6, 1, 48, 8, 1},   // splash
    {16, 0, 27, 14, 5, 112, 0, 1},                                 // round-select caption under the dial
    {17, 14, 12, 2, 3, 16, 32, 0},                                 // hero, eyes shut
    {18, 16, 12, 2, 3, 16, 32, 0},                                 // hero, joy
    {20, 0, 12, 2, 5, 16, 32, 0},                                  // parasol, closed
    {21, 2, 12, 6, 5, 48, 32, 0},                                  // parasol, open (two frames)
    {22, 8, 12, 6, 5, 48, 32, 0},   {28, 20, 3, 1, 1, 8, 8, 0},    // target pointer on the HUD ring
    {29, 21, 3, 1, 1, 8, 8, 0},     {30, 16, 2, 2, 2, 16, 16, 0},  // target
    {31, 18, 2, 2, 2, 16, 16, 0},   {37, 8, 0, 2, 2, 16, 16, 0},   // sparkle
    {38, 6, 4, 1, 1, 8, 8, 0},                                     // debris
    {40, 16, 0, 1, 1, 8, 8, 0},                                    // dust, fading
    {41, 17, 0, 1, 1, 8, 8, 0},     {42, 18, 0, 1, 1, 8, 8, 0},
    {43, 19, 0, 1, 1, 8, 8, 0},     {44, 20, 0, 1, 1, 8, 8, 0},
    {45, 21, 0, 1, 1, 8, 8, 0},     {46, 22, 0, 1, 1, 8, 8, 0},
    {47, 23, 0, 1, 1, 8, 8, 0},     {50, 18, 4, 2, 2, 0, 0, 0},  // force floors: left, right, up, down
    {51, 14, 4, 2, 2, 0, 0, 0},     {52, 20, 4, 2, 2, 0, 0, 0},
    {53, 16, 4, 2, 2, 0, 0, 0},     {54, 12, 4, 2, 2, 0, 0, 0},  // no-parasol floor
    {55, 0, 29, 12, 3, 104, 0, 0},                               // dial centre button
    {56, 13, 29, 12, 3, 104, 0, 0},                              // ... under the cursor, round open
    {57, 20, 16, 12, 3, 104, 0, 0},                              // ... under the cursor, round locked
    {60, 2, 0, 2, 2, 16, 16, 0},                                 // loose ball
    {61, 4, 0, 2, 2, 16, 16, 0},                                 // ball shade, drawn unturned over balls
    {62, 6, 0, 2, 2, 16, 16, 0},                                 // ball highlight, drawn unturned over balls
    {63, 8, 0, 2, 2, 16, 16, 0},                                 // not drawn (the sparkle's cells)
    {64, 0, 10, 2, 2, 16, 16, 0},                                // static enemy
    {65, 2, 10, 2, 2, 16, 16, 0},   {66, 4, 10, 2, 2, 16, 16, 0},
    {67, 6, 10, 2, 2, 16, 16, 0},   {70, 8, 10, 2, 2, 16, 16, 0},  // flier head
    {71, 10, 10, 2, 2, 16, 16, 0},  {72, 12, 10, 2, 2, 16, 16, 0},
    {73, 10, 10, 2, 2, 16, 16, 0},                                  // (the cells of 71)
    {74, 14, 10, 1, 2, 8, 16, 0},                                   // flier body segment
    {75, 15, 10, 1, 2, 8, 16, 0},                                   // flier tail
    {76, 16, 10, 1, 1, 8, 8, 0},                                    // enemy fragment
    {80, 17, 10, 2, 2, 16, 16, 0},                                  // bomber
    {81, 19, 10, 2, 2, 16, 16, 0},  {82, 21, 10, 2, 2, 16, 16, 0},  // bomber firing
    {83, 4, 8, 2, 2, 16, 16, 0},                                    // smoke puff
    {84, 6, 8, 2, 2, 16, 16, 0},                                    // not drawn
    {85, 8, 8, 2, 2, 16, 16, 0},                                    // smoke puff
    {86, 10, 8, 2, 2, 16, 16, 0},                                   // bomb
    {90, 16, 6, 3, 3, 24, 24, 0},                                   // shooter
    {91, 7, 4, 3, 3, 24, 24, 0},    {92, 19, 6, 3, 3, 24, 24, 0},
    {93, 7, 4, 3, 3, 24, 24, 0},   // (the cells of 91)
    {100, 5, 6, 2, 2, 0, 0, 0},    // breakable block
    {101, 13, 6, 1, 2, 8, 16, 0},  // shot
    {102, 12, 6, 1, 2, 8, 16, 0},   {103, 11, 6, 1, 2, 8, 16, 0},
    {104, 10, 6, 1, 2, 8, 16, 0},   {105, 11, 4, 1, 2, 8, 16, 0},
    {106, 10, 4, 1, 2, 8, 16, 0},   {120, 0, 0, 2, 3, 0, 0, 1},  // digits 0-9, not drawn (pop-ups use the block text)
    {121, 2, 0, 2, 3, 0, 0, 1},     {122, 4, 0, 2, 3, 0, 0, 1},
    {123, 6, 0, 2, 3, 0, 0, 1},     {124, 8, 0, 2, 3, 0, 0, 1},
    {125, 10, 0, 2, 3, 0, 0, 1},    {126, 12, 0, 2, 3, 0, 0, 1},
    {127, 14, 0, 2, 3, 0, 0, 1},    {128, 16, 0, 2, 3, 0, 0, 1},
    {129, 18, 0, 2, 3, 0, 0, 1},    {131, 22, 0, 2, 3, 0, 0, 1},  // not drawn
};

// Defines every sprite of the table in the renderer (the game's set-up).
void DefineGameSprites();
