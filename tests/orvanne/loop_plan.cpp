// The loop plans of a clue: the rectangles whose border solves it and the
// edges of that border.
#include "loop_plan.h"

#include <algorithm>

#include "orvanne.h"

// Enumerates the cell rectangles around a clue cell and keeps those whose border gives the clue
// its sides without using a fixed edge. The fixed-edge check reads g_Board, so the answer depends
// on the board at the time of the call.
int BorderSides(const LoopPlan& p, int c, int r) { return (r == p.r0) + (r == p.r1) + (c == p.c0) + (c == p.c1); }

std::vector<std::pair<int, int>> PlanEdges(const LoopPlan& p) {
    std::vector<std::pair<int, int>> edges;
    for (int c = p.c0; c <= p.c1; ++c) {
        // Cell (3, 2) alone gives (7, 4), (7, 6), (6, 5) and (8, 5).
        edges.emplace_back(2 * c + 1, 2 * p.r0);
        edges.emplace_back(2 * c + 1, 2 * p.r1 + 2);
    }
    for (int r = p.r0; r <= p.r1; ++r) {
        edges.emplace_back(2 * p.c0, 2 * r + 1);
        edges.emplace_back(2 * p.c1 + 2, 2 * r + 1);
    }
    return edges;
}

std::vector<LoopPlan> PlansFor(int c, int r, int clue) {
    // Clue 5 wants no side on the border, so the smallest rectangle that fits is three by three.
    const int want = clue == 5 ? 0 : clue;
    std::vector<LoopPlan> plans;
    for (int c0 = 0; c0 <= c; ++c0)
        for (int c1 = c; c1 < CELL_COLUMNS; ++c1)
            for (int r0 = 0; r0 <= r; ++r0)
                for (int r1 = r; r1 < CELL_ROWS; ++r1) {
                    const LoopPlan p{c0, r0, c1, r1};
                    if (BorderSides(p, c, r) != want) continue;
                    const auto edges = PlanEdges(p);
                    if (std::any_of(edges.begin(), edges.end(),
                                    [](const auto& e) { return g_Board[e.first][e.second] == EDGE_FIXED; }))
                        continue;
                    plans.push_back(p);
                }
    // Stable, so equal perimeters keep the enumeration order and front() is repeatable.
    std::stable_sort(plans.begin(), plans.end(),
                     [](const LoopPlan& a, const LoopPlan& b) { return a.Perimeter() < b.Perimeter(); });
    return plans;
}
