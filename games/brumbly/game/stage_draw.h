// Drawing the stage through the view: the floor sprites and walls of the
// cells around the camera, and each platform's window turned into place.
#pragma once

#include <cstdint>

void DrawCellSprites();
void DrawWalls();  // spike teeth first, then the fill over their bases
// Each platform's window: its teeth in their own colours, then its fill in the
// wall colour, turned and placed by the platform.
void DrawPlatforms();
// One vertex of a wall triangle, given in world pixels, into the renderer's
// batch; a batch that cannot take another whole triangle is drawn and
// emptied first.
void AddWallVertex(double x, double y, std::uint32_t colour);
