// The layers around the maze that are built rather than played: large
// jagged blobs in the theme's two colours spread about the world (made anew
// at every round start) and the rough black frame line near the screen's
// edges (made once at start-up), both from the unseeded generator.
#pragma once

#include "screen_vertex.h"
#include "vector_math.h"

constexpr int DECORATION_COUNT = 100;  // slot 0 is never used
constexpr int DECORATION_VERTICES = 34;
constexpr int DECORATION_TRIANGLES = 32;

struct Decoration {
    int state;
    Vec3 centre;
    double phase;
    int vertexCount;    // 34
    int triangleCount;  // 32
    // World positions: 0 the centre, 1..33 the rim (33 repeats 1).
    ScreenVertex vertices[DECORATION_VERTICES];
};

extern Decoration g_Decorations[DECORATION_COUNT];

// The frame line: point pairs across the band, top and bottom lists of 9,
// left and right lists of 7, in screen pixels.
constexpr int BORDER_ACROSS = 9;
constexpr int BORDER_DOWN = 7;
extern Vec3 g_BorderHorizontal[2][BORDER_ACROSS][2];
extern Vec3 g_BorderVertical[2][BORDER_DOWN][2];

int FindFreeDecoration();
void BuildDecorations();
void BuildBorder();

// The theme's tiles at a quarter of the camera's speed (play scene).
void DrawBackground();
// The blobs within 600 px of the hero, pulsing, through the view.
void DrawDecorations();
// The frame line, offset pixels lower.
void DrawBorder(int offset);
