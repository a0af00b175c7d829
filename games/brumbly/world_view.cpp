// The world view: the turn of the maze about the screen centre with the
// camera, and the sprite helpers that draw through it.
#include "world_view.h"

#include <cmath>

#include "renderer.h"

CameraPosition g_CameraPos;
CameraPixel g_CameraPixel;

// The point that appears at the screen centre stays there; everything turns
// about it. The camera's fraction is kept through the rounding: both terms
// are truncated on their own.
void WorldToScreen(double& x, double& y, double& angle) {
    const double cx = g_CameraPos.x, cy = g_CameraPos.y, w = g_WorldAngle;
    const double dx = x - cx - 400.0, dy = y - cy - 300.0;
    x = std::trunc(cx + 400.0 + dx * std::cos(w) - dy * std::sin(w)) - std::trunc(cx);
    y = std::trunc(cy + 300.0 + dx * std::sin(w) + dy * std::cos(w)) - std::trunc(cy);
    angle += w;
}

void DrawWorldSprite(int sprite, double x, double y, double angle) {
    WorldToScreen(x, y, angle);
    g_pRenderer->DrawSprite(sprite, static_cast<int>(x), static_cast<int>(y), static_cast<float>(angle));
}

void DrawWorldSpriteEx(int sprite, double x, double y, double angle, double scaleX, double scaleY, int red, int green,
                       int blue, int alpha) {
    WorldToScreen(x, y, angle);
    g_pRenderer->DrawSpriteEx(sprite, static_cast<int>(x), static_cast<int>(y), static_cast<float>(angle),
                              static_cast<float>(scaleX), static_cast<float>(scaleY), red, green, blue, alpha);
}
