// The string behind the arrow: pools, boxes, laying nodes, and the hits of the
// arrow on nodes and segments (fatal touches and cuts).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game.h"
#include "sound_slots.h"

// Pools are searched from index 1; 0 means full (slot 0 never holds anything).
int FindFreeNode() {
    for (int i = 1; i < MAX_NODES; ++i)
        if (!g_Game.nodes[i].active) return i;
    return 0;
}

int FindFreeSegment() {
    for (int i = 1; i < MAX_SEGMENTS; ++i)
        if (g_Game.segments[i].state == 0) return i;
    return 0;
}

int FindFreeParticle() {
    for (int i = 1; i < MAX_PARTICLES; ++i)
        if (g_Game.particles[i].kind == PARTICLE_FREE) return i;
    return 0;
}

int FindFreePopup() {
    for (int i = 1; i < MAX_POPUPS; ++i)
        if (!g_Game.popups[i].active) return i;
    return 0;
}

void UpdateNodeBox(StringNode& node) {
    node.box = Box{node.position.x - 0.1f, node.position.y + 0.1f, node.position.x + 0.1f, node.position.y - 0.1f};
}

void UpdateSegmentBox(StringSegment& s) {
    s.centre = Vec3((s.start.x + s.end.x) / 2.0f, (s.start.y + s.end.y) / 2.0f, (s.start.z + s.end.z) / 2.0f);
    s.box = Box{std::min(s.start.x, s.end.x) - 0.02f, std::max(s.start.y, s.end.y) + 0.02f,
                std::max(s.start.x, s.end.x) + 0.02f, std::min(s.start.y, s.end.y) - 0.02f};
    s.scaleX = std::fabs(s.start.x - s.end.x) * 25.0f + 1.0f;
    s.scaleY = std::fabs(s.start.y - s.end.y) * 25.0f + 1.0f;
}

Box GetPlayerBox() {
    const Game& g = g_Game;
    return Box{std::min(g.prevPosition.x, g.position.x), std::max(g.prevPosition.y, g.position.y),
               std::max(g.prevPosition.x, g.position.x), std::min(g.prevPosition.y, g.position.y)};
}

Box OffsetBox(const Box& b, float dx, float dy) { return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; }

// Boxes that only touch count as overlapping.
bool BoxesOverlap(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

bool RelinkNode(int node, int oldSegment, int newSegment) {
    if (node <= 0 || node >= MAX_NODES) return false;  // no node at this end
    StringNode& n = g_Game.nodes[node];
    if (n.incoming == oldSegment) {
        n.incoming = newSegment;
        return true;
    }
    if (n.outgoing == oldSegment) {
        n.outgoing = newSegment;
        return true;
    }
    return false;
}

void AddNodeAndSegment(float x, float y) {
    Game& g = g_Game;
    const int n = FindFreeNode();
    if (n == 0) return;
    StringNode& node = g.nodes[n];
    node.active = 1;
    node.position = Vec3(x, y, -2.0f);
    node.colour = g.colour;
    UpdateNodeBox(node);
    node.incoming = g.currentSegment;
    node.outgoing = 0;  // a reused slot may still name a segment of its former life

    g.previousSegment = g.currentSegment;
    g.framesSinceTurn = 0;
    g.newestNode = n;

    g.currentSegment = FindFreeSegment();
    if (g.currentSegment == 0) return;
    node.outgoing = g.currentSegment;
    StringSegment& s = g.segments[g.currentSegment];
    s.state = 1;
    s.start = s.end = Vec3(g.position.x, g.position.y, -1.0f);
    s.colour = g.colour;
    UpdateSegmentBox(s);
    s.startNode = n;
    s.endNode = 0;
    if (g.previousSegment != 0) g.segments[g.previousSegment].endNode = n;
}

// Cuts live segment i where the swept player box p (already moved onto the
// wrap copy that touched it) crosses it.
static void CutSegment(int i, const Box& p) {
    Game& g = g_Game;
    PlaySoundSlot(2);
    g.combo += 1;
    g.score += g.combo * 50;
    char text[32];
    std::snprintf(text, sizeof text, "%d*50", g.combo);
    SpawnPopup(text, g.position.x, g.position.y, -0.02f, 0.3f);

    const int strength = std::max(g.combo, 2);
    StringSegment& s = g.segments[i];
    Vec3 cut = s.end;
    if (std::fabs(s.start.x - s.end.x) >= 0.001f) {
        cut.x = (p.left + p.right) / 2.0f;
        cut.y = s.end.y;
    } else {
        cut.y = (p.top + p.bottom) / 2.0f;
        cut.x = s.end.x;
    }

    const int j = FindFreeSegment();
    if (j != 0) {
        StringSegment& outer = g.segments[j];
        outer.state = strength;
        outer.start = s.end;
        outer.end = cut;
        outer.colour = s.colour;
        UpdateSegmentBox(outer);
        outer.startNode = s.endNode;
        outer.endNode = 0;
        RelinkNode(s.endNode, i, j);
    }
    s.state = strength;
    s.end = cut;
    s.endNode = 0;
    UpdateSegmentBox(s);
}

void CheckStringHits() {
    Game& g = g_Game;
    const Box p = GetPlayerBox();
    const float size = static_cast<float>(BOARD_SIZE);
    for (int i = 1; i < MAX_NODES; ++i) {
        const StringNode& node = g.nodes[i];
        if (node.active && (i != g.newestNode || g.framesSinceTurn > 9)) {
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox)
                    if (BoxesOverlap(OffsetBox(p, ox * size, oy * size), node.box)) {
                        EndGame();
                        return;
                    }
        }
        const StringSegment& s = g.segments[i];
        // Kept on purpose: KEPT-AND-MENDED.md [velmora-cut-every-copy]
        // Every wrap copy is tried, also after a cut: a segment longer than the
        // board can still lie under a later copy with its shortened inner half.
        if (s.state == 1 && i != g.currentSegment && i != g.previousSegment) {
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) {
                    const Box moved = OffsetBox(p, ox * size, oy * size);
                    if (!BoxesOverlap(moved, s.box)) continue;
                    if (s.colour == g.colour) {
                        EndGame();
                        return;
                    }
                    CutSegment(i, moved);
                }
        }
    }
}
