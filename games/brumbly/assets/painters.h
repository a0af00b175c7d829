// The painters of brumbly's two sheets. Each draws one sprite into the
// rectangle whose top-left corner is (x, y); the caller has set the canvas's
// clip to that rectangle.
#pragma once

#include "art.h"

namespace art {

// Hero, parasol and balls.
void PaintHero(Canvas24& c, int x, int y, int face);  // 0 normal, 1 eyes shut, 2 joy
void PaintLifeIcon(Canvas24& c, int x, int y);
void PaintParasolClosed(Canvas24& c, int x, int y);
void PaintParasolOpen(Canvas24& c, int x, int y, int frame);
void PaintLooseBall(Canvas24& c, int x, int y);
void PaintBallShade(Canvas24& c, int x, int y);
void PaintBallGlint(Canvas24& c, int x, int y);

// Targets, enemies, shots and effects.
void PaintTarget(Canvas24& c, int x, int y, int frame);
void PaintTargetPointer(Canvas24& c, int x, int y, int frame);
void PaintSparkle(Canvas24& c, int x, int y);
void PaintDebris(Canvas24& c, int x, int y);
void PaintDust(Canvas24& c, int x, int y, int frame);  // 0..7, fading
void PaintStaticEnemy(Canvas24& c, int x, int y, int frame);
void PaintFlierHead(Canvas24& c, int x, int y, int frame);
void PaintFlierBody(Canvas24& c, int x, int y);
void PaintFlierTail(Canvas24& c, int x, int y);
void PaintFragment(Canvas24& c, int x, int y);
void PaintBomber(Canvas24& c, int x, int y, int frame);  // 2 = firing
void PaintSmoke(Canvas24& c, int x, int y, int shape);
void PaintBomb(Canvas24& c, int x, int y);
void PaintShooter(Canvas24& c, int x, int y, int frame);
void PaintShot(Canvas24& c, int x, int y, int frame);

// Stage pieces and backgrounds.
enum class Heading { Left, Right, Up, Down };
void PaintForceFloor(Canvas24& c, int x, int y, Heading heading);
void PaintNoParasolFloor(Canvas24& c, int x, int y);
void PaintBreakableBlock(Canvas24& c, int x, int y);
void PaintBackgroundPaper(Canvas24& c, int x, int y);
void PaintBackgroundNight(Canvas24& c, int x, int y);
void PaintBackgroundSky(Canvas24& c, int x, int y);
void PaintBackgroundDusk(Canvas24& c, int x, int y);
void PaintBackgroundSelect(Canvas24& c, int x, int y);

// Pointer, HUD and round select.
void PaintCursor(Canvas24& c, int x, int y);
void PaintRingSign(Canvas24& c, int x, int y, bool gravity);
void PaintStartButton(Canvas24& c, int x, int y, int state);  // 0 idle, 1 open, 2 locked
void PaintDialFace(Canvas24& c, int x, int y);
void PaintDialCaption(Canvas24& c, int x, int y);
void PaintTargetPanel(Canvas24& c, int x, int y);
void PaintRoundPanel(Canvas24& c, int x, int y);
void PaintSplash(Canvas24& c, int x, int y);
void PaintBigSign(Canvas24& c, int x, int y, char sign);  // '0'..'9', '+'

}  // namespace art
