// The five skies: for each theme a picture and a sphere that wears it, seen
// from inside. The game draws the sphere turned so that its -x axis looks
// along the view, scaled far out; the picture covers the half of the sphere
// that faces the view (its middle row the horizon, its middle column straight
// ahead) and is mirrored onto the other half, so no seam shows.
#pragma once

#include <string>

namespace art {

// Writes "bluesky", "redsky", "planetsky", "nightsky" and "planet2", each as
// NAME.x naming the texture "data/NAME.bmp", into dir.
bool WriteSkies(const std::string& dir, std::string* error);

}  // namespace art
