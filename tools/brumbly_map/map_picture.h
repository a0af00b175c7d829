// A picture of a built round: every collision segment of the stage and of
// its platforms (as they stand), floors, spawns, and optionally a path
// (the hero's places along a planned way).
#pragma once

#include <string>
#include <vector>

#include "vector_math.h"

bool SaveMapPicture(const std::string& file, const std::vector<Vec3>& path);
