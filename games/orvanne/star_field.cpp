// The slowly turning star field behind the night's result and the all-clear screen.
#include <cmath>

#include "orvanne.h"
#include "platform/core.h"
#include "shell2d.h"

// Kept on purpose: KEPT-AND-MENDED.md [orvanne-own-tables]
Star g_Stars[STAR_COUNT] = {};
double g_StarAngle = 0.0;

void InitStarField() {
    for (Star& s : g_Stars) {
        s.x = plat::rand() % 1000 - 500;
        s.y = plat::rand() % 1000 - 500;
        s.look = plat::rand() % 6;
    }
}

void DrawStarField() {
    static const int kLookSprite[6] = {80, 81, 421, 421, 420, 420};
    g_StarAngle += 0.001;
    const double c = std::cos(g_StarAngle), s = std::sin(g_StarAngle);
    for (Star& star : g_Stars) {
        star.screenX = static_cast<int>(star.x * c + star.y * s);
        star.screenY = static_cast<int>(star.x * s - star.y * c);
        DrawSprite(kLookSprite[star.look], star.screenX + 180, star.screenY + 100);
    }
}
