// brumbly's sheet painters draw with the asset generator's painting helpers
// (assetgen/paint.h): colours, shapes by pixel centres, outlines, lit spheres
// and the two small pixel fonts.
#pragma once

#include "assetgen/paint.h"

namespace art {

using namespace assetgen::paint;

}  // namespace art
