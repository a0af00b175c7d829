// tindra's atlas painters. Each paints one sprite into the rectangle whose
// top-left corner is (x, y); the caller has set the canvas's clip to that
// rectangle, so nothing bleeds into a neighbour.
#pragma once

#include "assetgen/paint.h"

namespace art {

using namespace assetgen::paint;

// The colours tindra's pictures share.
namespace colour {
constexpr Rgb kInk = Hex(0x1E1430);  // outlines
constexpr Rgb kSkin = Hex(0xFFD6B4);
constexpr Rgb kHair = Hex(0x8C4A2C);
constexpr Rgb kHat = Hex(0xEE4A7E);  // her knitted hat
constexpr Rgb kPompom = Hex(0xFFF6FA);
constexpr Rgb kCoat = Hex(0x22B2A4);  // her coat
constexpr Rgb kScarf = Hex(0xFFC83A);
constexpr Rgb kSkirt = Hex(0x34307A);
constexpr Rgb kBoot = Hex(0x7A3A26);
constexpr Rgb kRope = Hex(0xD89A4E);
constexpr Rgb kGold = Hex(0xFFC73A);
constexpr Rgb kSteel = Hex(0xA8B4C8);
constexpr Rgb kEye = Hex(0x22183C);
constexpr Rgb kBlush = Hex(0xFF8E9E);
}  // namespace colour

// ---------------------------------------------------------------- the heroine (heroine_art.cpp)
// Frames by sprite id: ground, idle, air, ladder, rope swing, ledge climb,
// miss and clear, and the life icon.
void PaintHeroine(Canvas24& c, int x, int y, int id);
void PaintLifeIcon(Canvas24& c, int x, int y);
class Sketch;
// The heroine cheering (frame 0..7 of her clear), facing the viewer, into a
// sketch placed by the caller, her feet at (16, 47) before placing.
void SketchHeroineCheer(Sketch& s, int frame);

// ---------------------------------------------------------------- the rope (rope_art.cpp)
void PaintRopeLink(Canvas24& c, int x, int y, int phase);  // 0 odd nodes, 1 even nodes
void PaintHookHolding(Canvas24& c, int x, int y);
void PaintHookAim(Canvas24& c, int x, int y);
void PaintNoHookMark(Canvas24& c, int x, int y);

// ---------------------------------------------------------------- stage pieces (tile_art.cpp)
void PaintBlockFace(Canvas24& c, int x, int y);
void PaintBouncyFace(Canvas24& c, int x, int y);
void PaintGrateBars(Canvas24& c, int x, int y);            // the grate cube's face and sprite 217
void PaintGrateEdge(Canvas24& c, int x, int y, int side);  // 0 left, 1 top, 2 right, 3 bottom
void PaintSpikes(Canvas24& c, int x, int y);
void PaintLadder(Canvas24& c, int x, int y);
void PaintWind(Canvas24& c, int x, int y, int dx, int dy);
void PaintPad(Canvas24& c, int x, int y, int dx, int dy);
void PaintNoHookCell(Canvas24& c, int x, int y);
void PaintTuft(Canvas24& c, int x, int y);
void PaintDecoration(Canvas24& c, int x, int y);

// ---------------------------------------------------------------- enemies and effects (actor_art.cpp)
void PaintFlyer(Canvas24& c, int x, int y, int blink);              // 0 open, 1 half shut, 2 shut
void PaintShooter(Canvas24& c, int x, int y, int kind, int blink);  // kind 4, 5, 6
void PaintBouncer(Canvas24& c, int x, int y, int blink);
void PaintCutter(Canvas24& c, int x, int y, int blink);
void PaintShadow(Canvas24& c, int x, int y);
void PaintSaw(Canvas24& c, int x, int y);
void PaintBullet(Canvas24& c, int x, int y, int frame);
void PaintItem(Canvas24& c, int x, int y);
void PaintSparkle(Canvas24& c, int x, int y);
void PaintRingPiece(Canvas24& c, int x, int y);
void PaintDebris(Canvas24& c, int x, int y);
void PaintSpark(Canvas24& c, int x, int y);

// ---------------------------------------------------------------- the digits atlas (hud_art.cpp)
void PaintDigit(Canvas24& c, int x, int y, int digit, int width);
void PaintHudStrip(Canvas24& c, int x, int y, int which);  // 0 items and time, 1 best time
void PaintStageLabel(Canvas24& c, int x, int y);
void PaintDecimalPoint(Canvas24& c, int x, int y);
void PaintMenuLabels(Canvas24& c, int x, int y);
void PaintReplayLabel(Canvas24& c, int x, int y);
void PaintPauseMenu(Canvas24& c, int x, int y);
void PaintMenuCursor(Canvas24& c, int x, int y);
void PaintMapPanel(Canvas24& c, int x, int y);
void PaintMapDot(Canvas24& c, int x, int y, bool heroine);

// ---------------------------------------------------------------- pictures (picture_art.cpp)
void PaintLogo(Canvas24& c, int x, int y);
void PaintGameOver(Canvas24& c, int x, int y);
void PaintTimeOut(Canvas24& c, int x, int y);
void PaintStageClear(Canvas24& c, int x, int y);
void PaintNewRecord(Canvas24& c, int x, int y);
void PaintSplash(Canvas24& c, int x, int y);
void PaintSceneryTower(Canvas24& c, int x, int y);
void PaintSceneryHedge(Canvas24& c, int x, int y);
void PaintEnding(Canvas24& c, int x, int y);

}  // namespace art
