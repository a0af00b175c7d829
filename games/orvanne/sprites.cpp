// The sprite table: every picture the game draws, as cells of 16 pixels on
// the sheet "GAMEBMP" with its hot spot in pixels.
#include "orvanne.h"
#include "shell2d.h"

namespace {

// A run of n sprites from `id`, each w x h cells, the k-th at (x + dx k, y).
void Row(int id, int n, int x, int y, int dx, int w, int h, int hotX, int hotY) {
    for (int k = 0; k < n; ++k) DefineSprite(id + k, x + dx * k, y, w, h, hotX, hotY);
}

struct Cell {
    int x, y;
};

void Cells(int id, std::initializer_list<Cell> cells, int w, int h, int hotX, int hotY) {
    for (const Cell& c : cells) DefineSprite(id++, c.x, c.y, w, h, hotX, hotY);
}

void DefineText() {
    Row(0, 10, 28, 3, 1, 1, 1, 0, 0);      // digits
    Row(10, 12, 28, 0, 1, 1, 1, 0, 0);     // A..L
    Row(22, 12, 28, 1, 1, 1, 1, 0, 0);     // M..X
    Row(34, 2, 28, 2, 1, 1, 1, 0, 0);      // Y, Z
    DefineSprite(230, 31, 2, 1, 1, 0, 0);  // ?
    DefineSprite(231, 30, 2, 1, 1, 0, 0);  // !
    Row(232, 5, 32, 2, 1, 1, 1, 0, 0);     // _ . / + *
    DefineSprite(237, 39, 2, 1, 1, 0, 0);  // =
    DefineSprite(238, 37, 2, 2, 1, 0, 0);  // c, the copyright mark
    DefineSprite(239, 38, 3, 1, 1, 0, 0);  // :
    Row(244, 3, 28, 7, 2, 2, 1, 0, 0);     // COMBO, BONUS, LINK
    DefineSprite(247, 28, 8, 1, 1, 0, 0);  // 1UP
    DefineSprite(248, 29, 8, 4, 1, 0, 0);  // TIME BONUS
    Row(280, 10, 28, 4, 1, 1, 1, 0, 0);    // pop-up digits
}

void DefineBoard() {
    DefineSprite(38, 2, 18, 4, 2, 0, 0);
    DefineSprite(39, 0, 18, 11, 6, 0, 0);
    DefineSprite(40, 0, 18, 1, 1, 0, 0);
    DefineSprite(41, 1, 18, 1, 1, 0, 0);                                      // result and all-clear background
    DefineSprite(43, 0, 4, 1, 5, 9, 9);                                       // vertical lit edge
    DefineSprite(44, 0, 9, 5, 1, 9, 9);                                       // horizontal lit edge
    Row(45, 4, 1, 4, 1, 1, 5, 9, 9);                                          // vertical: 45 chain .. 48 fixed
    for (int k = 0; k < 4; ++k) DefineSprite(49 + k, 0, 10 + k, 5, 1, 9, 9);  // horizontal: 49 chain .. 52 fixed
    DefineSprite(53, 0, 3, 1, 1, 9, 9);                                       // node
    for (int k = 0; k < 8; ++k) {                                             // the burning ring, in pairs
        DefineSprite(60 + 2 * k, 5 + 2 * k, 4, 2, 2, 17, 17);
        DefineSprite(61 + 2 * k, 5 + 2 * k, 4, 2, 2, 17, 17);
    }
    Row(150, 4, 4, 0, 4, 4, 4, 32, 31);  // the star's glow
    DefineSprite(154, 20, 0, 2, 2, 16, 16);
    DefineSprite(155, 20, 2, 2, 2, 16, 16);
    Cells(160, {{22, 0}, {24, 0}, {26, 0}, {22, 2}, {24, 2}}, 2, 2, 16, 16);  // clue digits
    Row(180, 11, 5, 12, 1, 1, 1, 0, 0);                                       // flash of enclosed cells
    Cells(200, {{0, 14}, {0, 15}, {2, 16}, {1, 15}, {1, 14}}, 1, 1, 0, 0);    // bonus sparkles
    DefineSprite(210, 25, 11, 15, 7, 0, 0);                                   // logo
    DefineSprite(211, 25, 10, 15, 1, 0, 0);
    Row(240, 4, 13, 16, 2, 2, 2, 16, 16);  // the star of the miss
    Cells(250, {{22, 8}, {24, 8}, {26, 8}, {22, 10}, {22, 12}, {22, 14}, {22, 16}}, 2, 2, 17, 17);
    DefineSprite(260, 16, 12, 2, 2, 16, 16);
    Row(261, 3, 0, 22, 4, 4, 4, 0, 0);  // background tiles
    Cells(
        290,
        {{17, 15}, {17, 14}, {16, 15}, {15, 15}, {14, 15}, {16, 14}, {15, 14}, {14, 14}, {15, 13}, {14, 13}, {13, 13}},
        1, 1, 7, 7);                        // what a caught spark leaves
    DefineSprite(470, 0, 28, 14, 2, 0, 0);  // all-clear banner
    DefineSprite(471, 14, 28, 6, 2, 0, 0);
}

void DefineShades() {
    DefineSprite(310, 5, 12, 1, 1, 0, 0);
    DefineSprite(311, 21, 16, 1, 1, 0, 0);
    Row(312, 3, 1, 0, 1, 1, 1, 0, 0);
    Row(315, 4, 0, 1, 1, 1, 1, 0, 0);
    DefineSprite(319, 0, 2, 1, 1, 0, 0);
    Row(320, 8, 5, 13, 1, 1, 1, 0, 0);
    for (int k = 0; k < 8; ++k) DefineSprite(328 + k, 21, 11 - k, 1, 1, 0, 0);
}

void DefineSparks() {
    Cells(80, {{0, 16}, {0, 17}, {1, 17}, {1, 16}, {2, 17}, {3, 17}, {4, 17}, {4, 16}, {3, 16}, {34, 18}, {34, 19}}, 1,
          1, 7, 7);
    DefineSprite(420, 35, 18, 1, 1, 7, 7);  // stars of the star field
    DefineSprite(421, 35, 19, 1, 1, 7, 7);
}

void DefineCreatures() {
    Row(100, 8, 5, 10, 2, 2, 2, 18, 18);  // egg appearing, burst
    Row(110, 6, 2, 14, 2, 2, 2, 17, 17);  // chaser egg
    DefineSprite(119, 5, 6, 2, 2, 16, 16);
    DefineSprite(120, 5, 6, 2, 2, 16, 16);
    Row(121, 7, 7, 6, 2, 2, 2, 16, 16);  // chaser
    DefineSprite(129, 7, 8, 2, 2, 16, 16);
    Row(130, 8, 5, 8, 2, 2, 2, 16, 16);   // walker
    Row(138, 4, 5, 16, 2, 2, 2, 16, 16);  // caught walker
    Row(270, 6, 28, 5, 2, 2, 2, 17, 17);  // walkers' egg
    DefineSprite(340, 4, 20, 2, 2, 16, 16);
    Row(341, 16, 0, 20, 2, 2, 2, 16, 16);   // wanderer
    Row(360, 6, 6, 18, 2, 2, 2, 17, 17);    // wanderer's egg
    Row(400, 4, 26, 24, -2, 2, 2, 16, 16);  // walker trails: up
    Row(404, 4, 18, 22, -2, 2, 2, 16, 16);  // down
    Row(408, 4, 20, 22, 2, 2, 2, 16, 16);   // left
    Row(412, 4, 18, 24, -2, 2, 2, 16, 16);  // right
    Row(430, 6, 24, 26, 2, 2, 2, 17, 17);   // slow chaser's egg
    DefineSprite(436, 24, 28, 2, 2, 16, 16);
    DefineSprite(437, 24, 28, 2, 2, 16, 16);
    Row(438, 7, 26, 28, 2, 2, 2, 16, 16);  // slow chaser
    Row(450, 6, 12, 26, 2, 2, 2, 17, 17);  // fast chaser's egg
    DefineSprite(456, 18, 18, 2, 2, 16, 16);
    DefineSprite(457, 18, 18, 2, 2, 16, 16);
    Row(458, 7, 20, 18, 2, 2, 2, 16, 16);  // fast chaser
}

}  // namespace

void DefineSprites() {
    DefineText();
    DefineBoard();
    DefineShades();
    DefineSparks();
    DefineCreatures();
}
