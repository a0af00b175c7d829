// Rectangles of cells whose closed loop solves a clue: the clue cell lies in
// the rectangle with exactly as many sides on its border as the clue asks
// (none for a clue of zero), and no side of the border is a fixed edge.
// Shared by the night data check and the bot.
#pragma once

#include <utility>
#include <vector>

struct LoopPlan {
    int c0, r0, c1, r1;  // cells, inclusive
    int Perimeter() const { return 2 * (c1 - c0 + 1) + 2 * (r1 - r0 + 1); }
};

// The cell's sides that lie on the rectangle's border.
int BorderSides(const LoopPlan& plan, int c, int r);
// Every rectangle that solves clue `clue` (1..5) of cell (c, r) on the board
// as it stands (g_Board), smallest perimeter first.
std::vector<LoopPlan> PlansFor(int c, int r, int clue);
// The border edges of a rectangle, in doubled board coordinates.
std::vector<std::pair<int, int>> PlanEdges(const LoopPlan& plan);
