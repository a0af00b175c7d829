// Helpers shared by the world tests: a clean world and small hand-made stages.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "stage.h"

// Forgets the stage, every pool, the generator and the shared game state.
void ResetWorld();

// Builds a stage from rows written at column 1, row 0 (as the map builders
// do), with bounds that cover them, and theme 1's wall colour.
void BuildTestStage(std::initializer_list<const char*> rows);

// The used segments of a cell in slot order, in cell-local coordinates.
struct LocalSegment {
    double ax, ay, bx, by;
    int type;
    bool operator==(const LocalSegment&) const = default;
};
std::vector<LocalSegment> CellSegments(int column, int row);
std::string Describe(const std::vector<LocalSegment>& segments);
