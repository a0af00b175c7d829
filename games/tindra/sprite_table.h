// Where every sprite of tindra lies in its three 512 x 512 atlases: size,
// top-left corner and hot spot in texels, and the atlas ("data/tex1.bmp",
// "data/numtex.bmp", "data/endtex.bmp"). The game defines its sprite table
// from these rows at load; the atlases' generator paints every drawn row.
//
// Drawn as a quad in the world, a sprite stands upright with its hot spot at
// the drawing point: the hot spot's y is counted up from the picture's bottom
// row there, and down from its top row when it is drawn in screen pixels.
#pragma once

enum SpriteAtlas : int { ATLAS_MAIN = 0, ATLAS_DIGITS = 1, ATLAS_ENDING = 2, ATLAS_COUNT = 3 };

struct SpriteRect {
    int id;
    int width, height;
    int left, top;
    int pivotX, pivotY;
    SpriteAtlas atlas;
    bool drawn;  // false: defined for the table, never drawn by the game
};

inline constexpr SpriteRect kSpriteRects[] = {
    // heroine on the ground facing left: stand, two strides
    {1, 30, 47, 33, 113, 16, 16, ATLAS_MAIN, true},
    {2, 30, 47, 1, 113, 16, 16, ATLAS_MAIN, true},
    {3, 30, 47, 65, 113, 16, 16, ATLAS_MAIN, true},
    // the same facing right
    {11, 30, 47, 33, 65, 16, 16, ATLAS_MAIN, true},
    {12, 30, 47, 1, 65, 16, 16, ATLAS_MAIN, true},
    {13, 30, 47, 65, 65, 16, 16, ATLAS_MAIN, true},
    // idle: 24 and 25 turned towards the viewer (left, right), 21-23, 26, 27 the stretch
    {21, 30, 47, 65, 161, 16, 16, ATLAS_MAIN, true},
    {22, 30, 47, 33, 161, 16, 16, ATLAS_MAIN, true},
    {23, 30, 47, 97, 161, 16, 16, ATLAS_MAIN, true},
    {24, 30, 47, 1, 161, 16, 16, ATLAS_MAIN, true},
    {25, 30, 47, 129, 161, 16, 16, ATLAS_MAIN, true},
    {26, 30, 47, 225, 257, 16, 16, ATLAS_MAIN, true},
    {27, 30, 47, 257, 257, 16, 16, ATLAS_MAIN, true},
    // in the air: 30, 31 moving left; 32, 33 otherwise
    {30, 30, 47, 129, 113, 16, 16, ATLAS_MAIN, true},
    {31, 30, 47, 161, 113, 16, 16, ATLAS_MAIN, true},
    {32, 30, 47, 129, 65, 16, 16, ATLAS_MAIN, true},
    {33, 30, 47, 161, 65, 16, 16, ATLAS_MAIN, true},
    // on a ladder
    {34, 30, 47, 257, 209, 16, 16, ATLAS_MAIN, true},
    {35, 30, 47, 289, 209, 16, 16, ATLAS_MAIN, true},
    {36, 30, 47, 321, 209, 16, 16, ATLAS_MAIN, true},
    // swinging on the rope, by the rope's direction
    {40, 30, 47, 1, 209, 16, 16, ATLAS_MAIN, true},
    {41, 30, 47, 33, 209, 16, 16, ATLAS_MAIN, true},
    {42, 30, 47, 65, 209, 16, 16, ATLAS_MAIN, true},
    {43, 30, 47, 97, 209, 16, 16, ATLAS_MAIN, true},
    {44, 30, 47, 129, 209, 16, 16, ATLAS_MAIN, true},
    {45, 30, 47, 161, 209, 16, 16, ATLAS_MAIN, true},
    {46, 30, 47, 193, 209, 16, 16, ATLAS_MAIN, true},
    {47, 30, 47, 225, 209, 16, 16, ATLAS_MAIN, true},
    // ledge climb, steps 0-6 with the block on her right (50-56) and on her left (57-63)
    {50, 30, 47, 1, 257, 16, 16, ATLAS_MAIN, true},
    {51, 30, 47, 33, 257, 16, 16, ATLAS_MAIN, true},
    {52, 30, 47, 65, 257, 16, 16, ATLAS_MAIN, true},
    {53, 30, 47, 97, 257, 16, 16, ATLAS_MAIN, true},
    {54, 30, 47, 129, 257, 16, 16, ATLAS_MAIN, true},
    {55, 30, 47, 161, 257, 16, 16, ATLAS_MAIN, true},
    {56, 30, 47, 193, 257, 16, 16, ATLAS_MAIN, true},
    {57, 30, 47, 193, 305, 16, 16, ATLAS_MAIN, true},
    {58, 30, 47, 161, 305, 16, 16, ATLAS_MAIN, true},
    {59, 30, 47, 129, 305, 16, 16, ATLAS_MAIN, true},
    {60, 30, 47, 97, 305, 16, 16, ATLAS_MAIN, true},
    {61, 30, 47, 65, 305, 16, 16, ATLAS_MAIN, true},
    {62, 30, 47, 33, 305, 16, 16, ATLAS_MAIN, true},
    {63, 30, 47, 1, 305, 16, 16, ATLAS_MAIN, true},
    // miss: 70-77 a tumble, 78-85 the fall
    {70, 30, 47, 321, 113, 16, 16, ATLAS_MAIN, true},
    {71, 30, 47, 353, 113, 16, 16, ATLAS_MAIN, true},
    {72, 30, 47, 385, 113, 16, 16, ATLAS_MAIN, true},
    {73, 30, 47, 417, 113, 16, 16, ATLAS_MAIN, true},
    {74, 30, 47, 193, 113, 16, 16, ATLAS_MAIN, true},
    {75, 30, 47, 225, 113, 16, 16, ATLAS_MAIN, true},
    {76, 30, 47, 257, 113, 16, 16, ATLAS_MAIN, true},
    {77, 30, 47, 289, 113, 16, 16, ATLAS_MAIN, true},
    {78, 30, 47, 193, 65, 16, 16, ATLAS_MAIN, true},
    {79, 30, 47, 225, 65, 16, 16, ATLAS_MAIN, true},
    {80, 30, 47, 257, 65, 16, 16, ATLAS_MAIN, true},
    {81, 30, 47, 289, 65, 16, 16, ATLAS_MAIN, true},
    {82, 30, 47, 321, 65, 16, 16, ATLAS_MAIN, true},
    {83, 30, 47, 353, 65, 16, 16, ATLAS_MAIN, true},
    {84, 30, 47, 385, 65, 16, 16, ATLAS_MAIN, true},
    {85, 30, 47, 417, 65, 16, 16, ATLAS_MAIN, true},
    // clear: a cheer; 89-92 sit higher (a hop)
    {86, 30, 48, 193, 160, 16, 16, ATLAS_MAIN, true},
    {87, 30, 48, 225, 160, 16, 16, ATLAS_MAIN, true},
    {88, 30, 48, 257, 160, 16, 16, ATLAS_MAIN, true},
    {89, 30, 48, 289, 160, 16, 13, ATLAS_MAIN, true},
    {90, 30, 48, 321, 160, 16, 12, ATLAS_MAIN, true},
    {91, 30, 48, 353, 160, 16, 12, ATLAS_MAIN, true},
    {92, 30, 48, 385, 160, 16, 13, ATLAS_MAIN, true},
    {93, 30, 48, 417, 160, 16, 16, ATLAS_MAIN, true},
    // life icon
    {94, 32, 32, 352, 224, 16, 16, ATLAS_MAIN, true},
    // rope links, odd and even nodes
    {100, 16, 16, 32, 48, 8, 8, ATLAS_MAIN, true},
    {101, 16, 16, 16, 48, 8, 8, ATLAS_MAIN, true},
    // hook: 102 holding, 103 the aim
    {102, 30, 30, 65, 33, 16, 16, ATLAS_MAIN, true},
    {103, 30, 30, 65, 1, 16, 16, ATLAS_MAIN, true},
    // over the aim when it points into a no-hook cell
    {104, 32, 32, 32, 0, 16, 16, ATLAS_MAIN, true},
    // debris
    {105, 16, 16, 48, 48, 8, 8, ATLAS_MAIN, true},
    // spike cell
    {110, 63, 63, 224, 0, 32, 32, ATLAS_MAIN, true},
    // background decoration (themes 0, 1, 3, 4)
    {111, 256, 95, 0, 416, 128, 48, ATLAS_MAIN, true},
    // tuft
    {112, 56, 64, 168, 0, 28, 16, ATLAS_MAIN, true},
    // not drawn
    {113, 128, 96, 224, 288, 64, 48, ATLAS_MAIN, false},
    // background decoration (theme 2)
    {114, 256, 95, 0, 416, 128, 48, ATLAS_MAIN, true},
    // wind cells: up, left, right, down
    {115, 32, 32, 288, 0, 16, 16, ATLAS_MAIN, true},
    {116, 32, 32, 320, 0, 16, 16, ATLAS_MAIN, true},
    {117, 32, 32, 288, 32, 16, 16, ATLAS_MAIN, true},
    {118, 32, 32, 320, 32, 16, 16, ATLAS_MAIN, true},
    // ladder cell
    {119, 64, 64, 448, 224, 32, 32, ATLAS_MAIN, true},
    // game over
    {120, 224, 64, 0, 224, 112, 32, ATLAS_DIGITS, true},
    // title logo of the stage select
    {121, 288, 168, 0, 0, 150, 115, ATLAS_DIGITS, true},
    // stage-select scenery
    {123, 144, 190, 304, 1, 72, 0, ATLAS_DIGITS, true},
    {124, 208, 48, 0, 176, 104, 0, ATLAS_DIGITS, true},
    // no-hook cell
    {125, 64, 64, 352, 0, 32, 32, ATLAS_MAIN, true},
    // time out
    {126, 208, 64, 224, 224, 104, 32, ATLAS_DIGITS, true},
    // not drawn
    {127, 264, 64, 0, 288, 132, 32, ATLAS_DIGITS, false},
    // stage clear
    {128, 144, 64, 272, 288, 72, 32, ATLAS_DIGITS, true},
    // splash
    {129, 96, 16, 224, 192, 48, 8, ATLAS_DIGITS, true},
    // item
    {130, 31, 31, 417, 33, 16, 16, ATLAS_MAIN, true},
    // sparkle
    {131, 31, 31, 449, 0, 16, 16, ATLAS_MAIN, true},
    // map overlay panel (its corners are rewritten when drawn)
    {132, 16, 16, 391, 359, 8, 8, ATLAS_DIGITS, true},
    // map overlay dots: heroine, item
    {133, 4, 4, 416, 360, 2, 2, ATLAS_DIGITS, true},
    {134, 4, 4, 416, 352, 2, 2, ATLAS_DIGITS, true},
    // digits 0-9
    {140, 40, 56, 448, 0, 20, 28, ATLAS_DIGITS, true},
    {141, 40, 56, 448, 56, 20, 28, ATLAS_DIGITS, true},
    {142, 40, 56, 448, 112, 20, 28, ATLAS_DIGITS, true},
    {143, 40, 56, 448, 168, 20, 28, ATLAS_DIGITS, true},
    {144, 48, 56, 448, 224, 20, 28, ATLAS_DIGITS, true},
    {145, 40, 56, 448, 280, 20, 28, ATLAS_DIGITS, true},
    {146, 40, 56, 448, 336, 20, 28, ATLAS_DIGITS, true},
    {147, 40, 56, 448, 392, 20, 28, ATLAS_DIGITS, true},
    {148, 48, 56, 448, 448, 20, 28, ATLAS_DIGITS, true},
    {149, 40, 56, 408, 448, 20, 28, ATLAS_DIGITS, true},
    // HUD label strips
    {150, 256, 24, 0, 440, 0, 0, ATLAS_DIGITS, true},
    {151, 256, 24, 0, 464, 0, 0, ATLAS_DIGITS, true},
    // HUD stage label
    {152, 32, 32, 256, 448, 0, 0, ATLAS_DIGITS, true},
    // decimal point
    {153, 8, 8, 256, 480, 0, 0, ATLAS_DIGITS, true},
    // new record
    {154, 192, 48, 0, 384, 96, 24, ATLAS_DIGITS, true},
    // not drawn
    {155, 176, 24, 0, 352, 88, 12, ATLAS_DIGITS, false},
    // stage-select menu labels
    {156, 160, 40, 192, 352, 0, 0, ATLAS_DIGITS, true},
    // stage-select replay label
    {157, 96, 24, 192, 392, 0, 0, ATLAS_DIGITS, true},
    // pause menu
    {158, 120, 64, 288, 448, 60, 32, ATLAS_DIGITS, true},
    // menu cursor
    {159, 24, 24, 352, 352, 12, 12, ATLAS_DIGITS, true},
    // flyer
    {160, 31, 31, 449, 33, 16, 16, ATLAS_MAIN, true},
    // ring piece
    {161, 16, 16, 489, 8, 8, 8, ATLAS_MAIN, true},
    // shadow under objects
    {162, 31, 31, 481, 33, 16, 16, ATLAS_MAIN, true},
    // flyer blinking
    {163, 31, 31, 449, 65, 16, 16, ATLAS_MAIN, true},
    {164, 31, 31, 481, 65, 16, 16, ATLAS_MAIN, true},
    // not drawn
    {170, 32, 56, 256, 456, 16, 16, ATLAS_MAIN, false},
    {171, 32, 56, 288, 456, 16, 16, ATLAS_MAIN, false},
    {172, 32, 56, 320, 456, 16, 16, ATLAS_MAIN, false},
    {173, 32, 56, 352, 456, 16, 16, ATLAS_MAIN, false},
    {174, 32, 56, 384, 456, 16, 16, ATLAS_MAIN, false},
    {175, 32, 56, 416, 456, 16, 16, ATLAS_MAIN, false},
    {176, 32, 56, 448, 456, 16, 16, ATLAS_MAIN, false},
    {177, 32, 56, 480, 456, 16, 16, ATLAS_MAIN, false},
    // wall saw
    {188, 62, 62, 449, 97, 32, 32, ATLAS_MAIN, true},
    // shooters: 191-193 kind 4, 195-197 kind 5, 199-201 kind 6 (190, 194, 198 not drawn)
    {190, 31, 31, 385, 353, 16, 16, ATLAS_MAIN, false},
    {191, 31, 31, 417, 353, 16, 16, ATLAS_MAIN, true},
    {192, 31, 31, 449, 353, 16, 16, ATLAS_MAIN, true},
    {193, 31, 31, 481, 353, 16, 16, ATLAS_MAIN, true},
    {194, 31, 31, 385, 321, 16, 16, ATLAS_MAIN, false},
    {195, 31, 31, 417, 321, 16, 16, ATLAS_MAIN, true},
    {196, 31, 31, 449, 321, 16, 16, ATLAS_MAIN, true},
    {197, 31, 31, 481, 321, 16, 16, ATLAS_MAIN, true},
    {198, 31, 31, 385, 289, 16, 16, ATLAS_MAIN, false},
    {199, 31, 31, 417, 289, 16, 16, ATLAS_MAIN, true},
    {200, 31, 31, 449, 289, 16, 16, ATLAS_MAIN, true},
    {201, 31, 31, 481, 289, 16, 16, ATLAS_MAIN, true},
    // bullet, two frames
    {202, 31, 15, 449, 385, 16, 8, ATLAS_MAIN, true},
    {203, 31, 15, 481, 385, 16, 8, ATLAS_MAIN, true},
    // ending picture
    {204, 512, 288, 0, 0, 256, 144, ATLAS_ENDING, true},
    // bouncer
    {205, 31, 31, 353, 289, 16, 16, ATLAS_MAIN, true},
    {206, 31, 31, 353, 321, 16, 16, ATLAS_MAIN, true},
    {207, 31, 31, 353, 353, 16, 16, ATLAS_MAIN, true},
    // not drawn
    {208, 22, 22, 353, 385, 12, 12, ATLAS_MAIN, false},
    {209, 22, 22, 377, 385, 12, 12, ATLAS_MAIN, false},
    {210, 22, 22, 401, 385, 12, 12, ATLAS_MAIN, false},
    {211, 22, 22, 425, 385, 12, 12, ATLAS_MAIN, false},
    {212, 22, 22, 329, 385, 12, 12, ATLAS_MAIN, false},
    // grate block frame: left, top, right, bottom edge, face
    {213, 16, 64, 417, 432, 0, 0, ATLAS_MAIN, true},
    {214, 64, 16, 432, 416, 0, 0, ATLAS_MAIN, true},
    {215, 16, 64, 496, 432, 0, 0, ATLAS_MAIN, true},
    {216, 64, 16, 432, 495, 0, 0, ATLAS_MAIN, true},
    {217, 64, 64, 432, 432, 0, 0, ATLAS_MAIN, true},
    // spark
    {218, 14, 14, 49, 33, 7, 7, ATLAS_MAIN, true},
    // jump pads: up, left, right, down, up-left, up-right, down-left, down-right
    {219, 32, 32, 352, 416, 16, 16, ATLAS_MAIN, true},
    {220, 32, 32, 384, 416, 16, 16, ATLAS_MAIN, true},
    {221, 32, 32, 352, 448, 16, 16, ATLAS_MAIN, true},
    {222, 32, 32, 384, 448, 16, 16, ATLAS_MAIN, true},
    {223, 32, 32, 288, 416, 16, 16, ATLAS_MAIN, true},
    {224, 32, 32, 320, 416, 16, 16, ATLAS_MAIN, true},
    {225, 32, 32, 288, 448, 16, 16, ATLAS_MAIN, true},
    {226, 32, 32, 320, 448, 16, 16, ATLAS_MAIN, true},
    // cutting bouncer
    {230, 31, 31, 257, 321, 16, 16, ATLAS_MAIN, true},
    {231, 31, 31, 257, 353, 16, 16, ATLAS_MAIN, true},
    {232, 31, 31, 257, 385, 16, 16, ATLAS_MAIN, true},
};

// The 62 x 62 texel squares of the block cubes 0..3 (all on the main atlas);
// cube 0, the swelling block, takes the bouncy block's square.
struct CubeSquare {
    int left, top;
};
inline constexpr CubeSquare kCubeSquares[4] = {{289, 256}, {97, 1}, {289, 256}, {432, 432}};
constexpr int CUBE_SQUARE = 62;
