// gribbet's sprite table: every rectangle of the sheet "GAMEBMP" the game
// draws, in 8-pixel cells (position and size) with its hot spot in pixels.
// The game defines its sprites from it at start-up, and the sheet's own
// generator draws its art into the same rectangles.
#pragma once

enum : int {
    SPR_EMPTY = 0,  // the empty top-left cell of the sheet
    SPR_SMALL_DIGIT = 10,
    SPR_ROUND_BANNER = 60,
    SPR_CLEAR_LOGO = 69,
    SPR_TITLE_LOGO = 70,
    SPR_WALL_BASE = 70,  // + floor value 2..8
    SPR_WALL_SINGLE = 72,
    SPR_WALL_INTERIOR = 79,
    SPR_LARGE_DIGIT = 80,
    SPR_WALK_LEFT = 100,
    SPR_WALK_RIGHT = 110,
    SPR_WALK_UP = 120,
    SPR_WALK_DOWN = 130,
    SPR_SHADOW = 140,
    SPR_DYING = 141,  // 141..153
    SPR_CAUGHT = 142,
    SPR_DYING_LAST = 153,
    SPR_ENEMY_KIND2 = 200,
    SPR_ENEMY_KIND4 = 300,
    SPR_ENEMY_KIND3 = 400,
    SPR_ENEMY_AIM = 40,   // + 0 down, 1 up, 2 right, 3 left (before the kind's offset)
    SPR_ENEMY_REST = 44,  // 44, 45
    SPR_APPEAR = 500,     // 500..503
    SPR_RING1 = 510,
    SPR_RING2 = 520,
    SPR_RING3 = 530,
    SPR_SHOT5_V = 570,
    SPR_SHOT5_H = 574,
    SPR_SHOT7_V = 580,
    SPR_SHOT7_H = 584,
    SPR_SHOT6_V = 590,
    SPR_SHOT6_H = 594,
    SPR_CHARGE5 = 600,
    SPR_CHARGE7 = 610,
    SPR_CHARGE6 = 620,
    SPR_POPPED = 640,  // 640..649
    SPR_WIPE = 650,    // 650 solid .. 659 clear
    SPR_CURSOR = 670,
    SPR_GRAB = 680,
    SPR_BLINK = 685,
    SPR_BONUS = 686,
    SPR_BLOCK = 690,  // + value 1..5
    SPR_CLEAR_BLINK = 699,
    SPR_TRAIL = 700,  // 700..709
    SPR_POINTS20 = 710,
    SPR_DEBRIS = 716,
    SPR_HOLE = 717,
    SPR_NEW_BLOCK_BLINK = 718,
    SPR_ITEM_SHADOW = 719,
    SPR_POINTS200 = 720,
    SPR_TIME_ITEM = 726,
    SPR_1UP_ITEM = 727,
    SPR_1UP_TEXT = 728,
    SPR_TIME_TEXT = 729,
};

// Calls define(id, cellX, cellY, cellW, cellH, hotX, hotY) for every sprite.
template <class Define>
constexpr void ForEachSprite(Define&& define) {
    define(SPR_EMPTY, 0, 0, 1, 1, 0, 0);

    // Glyphs and digits, 16 x 16.
    for (int k = 0; k < 10; ++k) define(SPR_SMALL_DIGIT + k, 56 + 2 * k, 8, 2, 2, 0, 0);
    for (int k = 0; k < 12; ++k) {
        define(20 + k, 56 + 2 * k, 0, 2, 2, 0, 0);  // A..L
        define(32 + k, 56 + 2 * k, 2, 2, 2, 0, 0);  // M..X
    }
    define(44, 56, 4, 2, 2, 0, 0);                                          // Y
    define(45, 58, 4, 2, 2, 0, 0);                                          // Z
    define(50, 62, 4, 2, 2, 0, 0);                                          // ?
    define(51, 60, 4, 2, 2, 0, 0);                                          // !
    for (int k = 0; k < 5; ++k) define(52 + k, 64 + 2 * k, 4, 2, 2, 0, 0);  // _ . / + *
    define(57, 78, 4, 2, 2, 0, 0);                                          // =
    define(58, 74, 4, 4, 2, 0, 0);                                          // c, the copyright mark
    define(59, 76, 6, 2, 2, 0, 0);                                          // :
    for (int k = 0; k < 10; ++k) define(90 + k, 56 + 2 * k, 6, 2, 2, 0, 0);

    // Banners, floors, logos, walls, large digits.
    define(SPR_ROUND_BANNER, 0, 28, 16, 4, 0, 0);
    define(61, 16, 28, 4, 4, 0, 0);
    define(62, 20, 28, 4, 4, 0, 0);
    define(63, 16, 48, 4, 4, 0, 0);
    define(64, 20, 48, 4, 4, 0, 0);
    define(71, 32, 32, 4, 4, 0, 0);
    define(SPR_CLEAR_LOGO, 0, 52, 16, 4, 0, 0);
    define(SPR_TITLE_LOGO, 39, 48, 41, 12, 164, 48);
    define(72, 34, 49, 5, 5, 0, 0);  // single
    define(73, 24, 44, 5, 4, 0, 0);  // vertical bar: top
    define(74, 24, 48, 5, 4, 0, 0);  //   middle
    define(75, 24, 52, 5, 5, 0, 0);  //   bottom
    define(76, 29, 44, 4, 5, 0, 0);  // horizontal bar: left
    define(77, 33, 44, 4, 5, 0, 0);  //   middle
    define(78, 29, 49, 5, 5, 0, 0);  //   right
    define(SPR_WALL_INTERIOR, 76, 44, 4, 4, 0, 0);
    for (int k = 0; k < 10; ++k) define(SPR_LARGE_DIGIT + k, 3 * k, 32, 3, 4, 0, 0);

    // The player.
    for (int k = 0; k < 8; ++k) {
        define(SPR_WALK_LEFT + k, 4 * k, 0, 4, 4, 16, 16);
        define(SPR_WALK_RIGHT + k, 28 - 4 * k, 4, 4, 4, 16, 16);
    }
    constexpr int upX[8] = {28, 32, 36, 32, 28, 24, 20, 24};
    constexpr int downX[8] = {8, 12, 16, 12, 8, 4, 0, 4};
    for (int k = 0; k < 8; ++k) {
        define(SPR_WALK_UP + k, upX[k], 8, 4, 4, 16, 16);
        define(SPR_WALK_DOWN + k, downX[k], 8, 4, 4, 16, 16);
    }
    define(SPR_SHADOW, 48, 40, 4, 2, 16, -8);
    define(SPR_DYING, 36, 32, 4, 4, 16, 16);
    for (int k = 0; k < 4; ++k) {
        define(142 + k, 24 + 4 * k, 28, 4, 4, 16, 16);
        define(146 + k, 36 - 4 * k, 40, 4, 4, 16, 16);
        define(150 + k, 36 - 4 * k, 36, 4, 4, 16, 16);
    }

    // Enemies of the three kinds: walking down, up, right, left, aiming, resting.
    struct Kind {
        int base, x, aimX, rest0X, rest0Y, rest1X, rest1Y;
    };
    constexpr Kind kinds[3] = {{SPR_ENEMY_KIND2, 0, 20, 76, 40, 0, 12},
                               {SPR_ENEMY_KIND3, 48, 68, 32, 56, 48, 12},
                               {SPR_ENEMY_KIND4, 24, 44, 28, 56, 24, 12}};
    constexpr int walkX[8] = {0, 4, 8, 12, 16, 12, 8, 4};
    for (const Kind& kind : kinds) {
        for (int set = 0; set < 4; ++set)
            for (int k = 0; k < 8; ++k) define(kind.base + 10 * set + k, kind.x + walkX[k], 12 + 4 * set, 4, 4, 16, 16);
        for (int k = 0; k < 4; ++k) define(kind.base + SPR_ENEMY_AIM + k, kind.aimX, 12 + 4 * k, 4, 4, 16, 16);
        define(kind.base + SPR_ENEMY_REST, kind.rest0X, kind.rest0Y, 4, 4, 16, 16);
        define(kind.base + SPR_ENEMY_REST + 1, kind.rest1X, kind.rest1Y, 4, 4, 16, 16);
    }
    define(SPR_APPEAR + 0, 72, 20, 4, 4, 16, 16);
    define(SPR_APPEAR + 1, 76, 20, 4, 4, 16, 16);
    define(SPR_APPEAR + 2, 72, 24, 4, 4, 16, 16);
    define(SPR_APPEAR + 3, 76, 24, 4, 4, 16, 16);

    // Colour rings: three frames of 40 x 40 and a flash of 24 x 24 each.
    constexpr int ringY[3] = {36, 46, 41};
    constexpr int flashY[3] = {36, 42, 39};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) define(SPR_RING1 + 10 * c + k, 5 * k, ringY[c], 5, 5, 20, 24);
        define(SPR_RING1 + 10 * c + 3, 15, flashY[c], 3, 3, 8, 12);
    }

    // Shots: travelling vertically (32 x 16), horizontally (16 x 32), charging (16 x 16).
    constexpr int shotV[3][2] = {{SPR_SHOT5_V, 40}, {SPR_SHOT7_V, 44}, {SPR_SHOT6_V, 48}};
    constexpr int shotH[3][2] = {{SPR_SHOT5_H, 44}, {SPR_SHOT7_H, 40}, {SPR_SHOT6_H, 36}};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 4; ++k) {
            define(shotV[s][0] + k, shotV[s][1], 28 + 2 * k, 4, 2, 16, 8);
            define(shotH[s][0] + k, 40 + 2 * k, shotH[s][1], 2, 4, 8, 16);
        }
    constexpr int charge[3][3] = {{SPR_CHARGE5, 52, 28}, {SPR_CHARGE7, 54, 28}, {SPR_CHARGE6, 52, 36}};
    for (const auto& c : charge) {
        for (int k = 0; k < 4; ++k) define(c[0] + k, c[1], c[2] + 2 * k, 2, 2, 8, 8);
        define(c[0] + 4, c[1], c[2], 2, 2, 8, 8);
    }

    // Popped enemy, then a large burst.
    constexpr int poppedX[6] = {56, 60, 76, 64, 68, 72};
    for (int k = 0; k < 6; ++k) define(SPR_POPPED + k, poppedX[k], 28, 4, 4, 16, 16);
    for (int k = 0; k < 4; ++k) define(SPR_POPPED + 6 + k, 56 + 6 * k, 32, 6, 6, 24, 24);

    // Wipe tiles, solid to clear.
    for (int k = 0; k < 7; ++k) define(SPR_WIPE + k, 56 + 2 * k, 10, 2, 2, 0, 0);
    define(SPR_WIPE + 7, 70, 10, 2, 2, 0, 0);
    define(SPR_WIPE + 8, 72, 10, 2, 2, 0, 0);
    define(SPR_WIPE + 9, 72, 10, 2, 2, 0, 0);

    // Tile cursor and grab sign.
    define(SPR_CURSOR + 0, 72, 12, 4, 4, 0, -2);
    define(SPR_CURSOR + 1, 76, 12, 4, 4, 0, -2);
    define(SPR_CURSOR + 2, 72, 16, 4, 4, 0, -2);
    define(SPR_CURSOR + 3, 76, 16, 4, 4, 0, -2);
    for (int k = 0; k < 5; ++k) define(SPR_GRAB + k, 48 - 4 * k, 4, 4, 4, 0, 0);

    // Blocks and their blinks, 24 x 24 inside their tile.
    define(SPR_BLINK, 21, 39, 3, 3, -4, -5);
    define(SPR_BONUS, 21, 45, 3, 3, -4, -5);
    define(SPR_BLOCK, 32, 0, 3, 3, -4, -5);
    for (int k = 0; k < 5; ++k) define(SPR_BLOCK + 1 + k, 32 + 3 * k, 0, 3, 3, -4, -5);
    define(696, 18, 36, 3, 3, -4, -5);
    define(697, 18, 39, 3, 3, -4, -5);
    define(698, 18, 42, 3, 3, -4, -5);
    define(SPR_CLEAR_BLINK, 21, 36, 3, 3, -4, -5);

    // The thrown block's trail of sparkles.
    constexpr int trail[10][2] = {{47, 0}, {50, 0}, {53, 0}, {53, 3}, {53, 6},
                                  {49, 9}, {46, 9}, {43, 9}, {40, 9}, {52, 9}};
    for (int k = 0; k < 10; ++k) define(SPR_TRAIL + k, trail[k][0], trail[k][1], 3, 3, -4, -5);

    // Items, debris, hole, the new block's blink, and the item texts.
    constexpr int coinX[6] = {48, 50, 52, 48, 50, 52};
    constexpr int coinY[6] = {46, 46, 46, 44, 44, 44};
    for (int k = 0; k < 6; ++k) {
        define(SPR_POINTS20 + k, coinX[k], coinY[k], 2, 2, -8, -8);
        define(SPR_POINTS200 + k, coinX[k] + 6, coinY[k], 2, 2, -8, -8);
    }
    define(SPR_DEBRIS, 48, 42, 2, 2, -8, -8);
    define(SPR_HOLE, 21, 42, 3, 3, -4, -5);
    define(SPR_NEW_BLOCK_BLINK, 18, 45, 3, 3, -4, -5);
    define(SPR_ITEM_SHADOW, 50, 42, 2, 2, -8, -8);
    define(SPR_TIME_ITEM, 60, 46, 2, 2, -8, -8);
    define(SPR_1UP_ITEM, 62, 46, 2, 2, -8, -8);
    define(SPR_1UP_TEXT, 60, 44, 2, 2, -8, -8);
    define(SPR_TIME_TEXT, 62, 44, 7, 2, -8, -8);
}
