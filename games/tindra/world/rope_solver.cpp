// The rope's chain: 20 relaxation passes a frame that wrap it around corners
// and pull the heroine onto the circle of its length, and the retraction
// that draws the chain into the anchor.
#include <cmath>

#include "effects.h"
#include "player.h"
#include "rope.h"
#include "stage.h"

namespace {

float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Moves a node to a candidate point unless that point is rope-solid; then
// tries the x move alone, then the y move alone. False when the candidate
// was solid (the node wraps there).
bool MoveNode(RopeNode& node, float candX, float candY, float stepX, float stepY) {
    if (!IsRopeSolidAt(candX, candY)) {
        node.x = candX;
        node.y = candY;
        return true;
    }
    if (!IsRopeSolidAt(node.x + stepX, node.y)) {
        node.x += stepX;
    } else if (!IsRopeSolidAt(node.x, node.y + stepY)) {
        node.y += stepY;
    }
    return false;
}

// One pass over the chain from the anchor end; returns the last node that
// could not move freely (the pivot the rope wraps around), or `pivot`.
int RelaxChain(int pivot, float gravityStep) {
    const PlayerState& p = g_Player;
    const int last = p.nodeCount - 1;
    for (int k = last; k >= 1; --k) {
        RopeNode& node = g_Rope.nodes[k];
        const float freeX = node.x + node.vx * ROPE_STEP_FACTOR;
        const float freeY = node.y + node.vy * ROPE_STEP_FACTOR + gravityStep;
        if (!IsRopeSolidAt(freeX, freeY)) {
            node.x = freeX;
            node.y = freeY;
        } else {
            pivot = k;
        }

        RopeNode& prev = g_Rope.nodes[k - 1];
        const float dx = prev.x - node.x;
        const float dy = prev.y - node.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float rest = k == last ? p.lastSegLength : p.segLength;
        if (!(dist > rest)) continue;
        const float c = (rest - dist) * ROPE_STIFFNESS;
        const float shiftX = dx / dist * c;
        const float shiftY = dy / dist * c;
        if (!MoveNode(node, node.x - shiftX, node.y - shiftY, -Sign(dx) * c, -Sign(dy) * c)) pivot = k;
        if (!MoveNode(prev, prev.x + shiftX, prev.y + shiftY, Sign(dx) * c, Sign(dy) * c)) pivot = k;
    }
    return pivot;
}

// Pulls her onto the circle around the pivot: a sharp outward move snaps
// the rope, anything else swings her along the circle.
void PullPlayer(int pivot) {
    PlayerState& p = g_Player;
    const RopeNode& pv = g_Rope.nodes[pivot];
    const float dx = p.x - pv.x;
    const float dy = p.y - pv.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    float dirX = 1.0f, dirY = 0.0f;
    if (dist != 0.0f) {
        dirX = dx / dist;
        dirY = dy / dist;
    }
    const float length = pivot == p.nodeCount - 1 ? p.ropeLength : static_cast<float>(pivot) * p.segLength;
    if (dist <= length) {
        p.ropeDirX = 0.0f;
        p.ropeDirY = 0.0f;
        return;
    }
    p.ropeDirX = dirX;
    p.ropeDirY = dirY;
    p.taut = 1;
    const float vx = p.x - p.oldX;
    const float vy = p.y - p.oldY;
    const float across = vx * dirY - vy * dirX;
    const float along = vx * dirX + vy * dirY;
    const float pvX = pv.x, pvY = pv.y;

    if (std::fabs(across) <= std::fabs(along) && std::fabs(along) >= ROPE_SNAP_SPEED) {
        p.ropeMode = ROPE_SNAPPED;
        p.x = pvX + dirX * length;
        p.y = pvY + dirY * length;
        p.vx = dirX * along * -0.2f;
        p.vy = dirY * along * -0.2f;
        if (p.mode == PLAYER_GROUND_ROPE) p.mode = PLAYER_GROUND;
        if (p.mode == PLAYER_AIR_ROPE) p.mode = PLAYER_AIR;
        SpawnDebrisBurst();
        return;
    }
    p.x = pvX + dirX * length;
    p.y = pvY + dirY * length;
    p.x += 0.01f * across * dirY;
    p.y -= 0.01f * across * dirX;
    p.vx = across * dirY;
    p.vy = -across * dirX;
    if (pivot <= 1) return;
    // Smooth the nodes between her and the pivot towards the straight line.
    const RopeNode& first = g_Rope.nodes[0];
    for (int m = pivot; m >= 1; --m) {
        RopeNode& node = g_Rope.nodes[m];
        const float targetX = first.x + (pvX - first.x) * static_cast<float>(m) / static_cast<float>(pivot);
        const float targetY = first.y + (pvY - first.y) * static_cast<float>(m) / static_cast<float>(pivot);
        const float candX = (targetX + 3.0f * node.x) / 4.0f;
        const float candY = (targetY + 3.0f * node.y) / 4.0f;
        if (IsRopeSolidAt(candX, candY)) continue;
        node.vx += candX - node.x;
        node.vy += candY - node.y;
        node.x = candX;
        node.y = candY;
    }
}

}  // namespace

void UpdateRopeSwing() {
    PlayerState& p = g_Player;
    const float gravityStep = g_StageInfo.gravity * ROPE_GRAVITY_FACTOR;
    const int last = p.nodeCount - 1;
    int pivot = last;
    for (int pass = 0; pass < ROPE_PASSES; ++pass) {
        RopeNode& head = g_Rope.nodes[0];
        if (p.ropeMode == ROPE_ATTACHED) {
            head.x = head.oldX = p.x;
            head.y = head.oldY = p.y;
        } else {
            head.x += head.vx * ROPE_STEP_FACTOR;
            head.y += head.vy * ROPE_STEP_FACTOR + gravityStep;
            head.oldX = head.x;
            head.oldY = head.y;
        }
        RopeNode& anchor = g_Rope.nodes[last];
        anchor.x = anchor.oldX = g_Rope.anchorX;
        anchor.y = anchor.oldY = g_Rope.anchorY;
        pivot = RelaxChain(pivot, gravityStep);
    }
    if (p.ropeMode == ROPE_ATTACHED) PullPlayer(pivot);
}

// Each pass pins the last node to the anchor and draws every pair of
// neighbours together; after ten frames the rope is gone.
void UpdateRopeRetract() {
    const int last = g_Player.nodeCount - 1;
    for (int pass = 0; pass < ROPE_PASSES; ++pass) {
        RopeNode& anchor = g_Rope.nodes[last];
        anchor.x = anchor.oldX = g_Rope.anchorX;
        anchor.y = anchor.oldY = g_Rope.anchorY;
        for (int j = 0; j < last; ++j) {
            RopeNode& a = g_Rope.nodes[j];
            RopeNode& b = g_Rope.nodes[j + 1];
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            a.x += ROPE_RETRACT_FACTOR * dx;
            a.y += ROPE_RETRACT_FACTOR * dy;
            b.x -= ROPE_RETRACT_FACTOR * dx;
            b.y -= ROPE_RETRACT_FACTOR * dy;
        }
    }
}
