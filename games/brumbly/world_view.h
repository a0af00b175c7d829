// The view from brumbly's world to the screen: the maze turns about the
// screen centre (400, 300) by the world angle while the camera follows the
// hero. Every world object is drawn through it; sprites drawn with the two
// helpers turn with the maze.
#pragma once

#include "game_state.h"  // g_WorldAngle, the maze's rotation, which the world sets

struct CameraPosition {
    double x = 0.0, y = 0.0;
};
struct CameraPixel {
    int x = 0, y = 0;
};
// The world point shown at the screen's top-left corner when the angle is 0,
// and its whole-pixel copy (truncated toward zero), updated with it.
extern CameraPosition g_CameraPos;
extern CameraPixel g_CameraPixel;

// Replaces the world point (x, y) by its screen point (whole pixels, kept as
// doubles) and adds the world angle to angle.
void WorldToScreen(double& x, double& y, double& angle);
void DrawWorldSprite(int sprite, double x, double y, double angle);
void DrawWorldSpriteEx(int sprite, double x, double y, double angle, double scaleX, double scaleY, int red, int green,
                       int blue, int alpha);
