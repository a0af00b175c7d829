// Per-frame effects: shrinking cut halves and the chains they carry from node
// to node, particles and pop-up texts, and the spawners of particles and texts.
#include <cmath>
#include <cstring>
#include <utility>

#include "game.h"
#include "platform/core.h"
#include "sound_slots.h"

// ((rand mod m) - m/2) / d, drawn from the C library generator.
static float RandomSpread(int m, float d) { return static_cast<float>(plat::rand() % m - m / 2) / d; }

static Vec3 RotateAboutZ(const Vec3& v, float angle) {
    D3DXMATRIX m;
    plat::D3DXMatrixRotationZ(&m, angle);
    Vec3 out;
    plat::D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

// Slot 0 from the finder means the pool is full, and such a turn of the loop draws no random
// numbers. Each velocity part lies between -0.125 and about 0.121, and as it decays by 0.95 a
// frame, a shard drifts at most about 2.5 cells along an axis.
void SpawnBurst(const Vec3& position, int colour) {
    Game& g = g_Game;
    for (int n = 0; n < 20; ++n) {
        const int k = FindFreeParticle();
        if (k == 0) continue;
        Particle& p = g.particles[k];
        p.position = position;
        p.velocity.z = RandomSpread(64, 256.0f);
        p.velocity.y = RandomSpread(64, 256.0f);
        p.velocity.x = RandomSpread(64, 256.0f);
        p.spin.x = RandomSpread(64, 256.0f);
        p.spin.y = RandomSpread(64, 256.0f);
        p.spin.z = RandomSpread(64, 256.0f);
        p.colour = colour;
        p.kind = PARTICLE_SHARD;
        p.size = 1.0f;
    }
}

// The size also sets the lifetime, as UpdateParticle takes off 0.01 a frame and frees dust below
// 0.05. Dust of size 1 lasts about 95 frames, while dust of size 0.05 goes at its first update.
void SpawnDust(const Vec3& position, int colour, float size) {
    const int k = FindFreeParticle();
    if (k == 0) return;
    Particle& p = g_Game.particles[k];
    p.position = position;
    p.colour = colour;
    p.size = size;
    p.kind = PARTICLE_DUST;
    p.velocity.z = RandomSpread(64, 128.0f);
    p.velocity.y = RandomSpread(64, 128.0f);
    p.velocity.x = RandomSpread(64, 128.0f);
    p.spin.x = 0.0f;
    p.spin.y = 0.0f;
    p.spin.z = RandomSpread(64, 128.0f);
    p.angle.x = RandomSpread(64, 128.0f);
    p.angle.y = RandomSpread(64, 128.0f);
    p.angle.z = RandomSpread(64, 128.0f);
}

// Stars start anywhere from 0 to 11.9 on both axes, with sizes from 0 to 0.9375. UpdateParticle
// wraps them at the edges and does not free them, so they keep their slots.
void SpawnBackgroundStars() {
    Game& g = g_Game;
    for (int n = 0; n < 20; ++n) {
        const int k = FindFreeParticle();
        if (k == 0) continue;
        Particle& p = g.particles[k];
        p.position.x = static_cast<float>(plat::rand() % 120) * 0.1f;
        p.position.y = static_cast<float>(plat::rand() % 120) * 0.1f;
        p.position.z = -0.001f;
        p.velocity.x = RandomSpread(16, 1024.0f);
        p.velocity.y = RandomSpread(16, 1024.0f);
        p.velocity.z = 0.0f;
        p.spin.x = 0.0f;
        p.spin.y = 0.0f;
        p.spin.z = RandomSpread(32, 1024.0f);
        p.colour = plat::rand() % 2;
        p.kind = PARTICLE_STAR;
        p.size = static_cast<float>(plat::rand() % 16) * 0.0625f;
    }
}

void SpawnPopup(const char* text, float x, float y, float z, float size) {
    const int k = FindFreePopup();
    if (k == 0) return;
    TextPopup& p = g_Game.popups[k];
    p.active = 1;
    std::strncpy(p.text, text, POPUP_TEXT_SIZE - 1);
    // strncpy leaves no terminator when the text fills the count, so the last byte is set by hand
    // and longer texts are cut.
    p.text[POPUP_TEXT_SIZE - 1] = '\0';
    p.life = 100;
    p.position = Vec3(x, y, z);
    p.size = size;
}

// Clears just the active flag; the node's links and position stay readable, which HalfReachedNode
// relies on afterwards.
static void VanishNode(int n) {
    Game& g = g_Game;
    StringNode& node = g.nodes[n];
    node.active = 0;
    SpawnBurst(node.position, node.colour);
    g.score += 100;
    SpawnPopup("100", node.position.x, node.position.y, -0.02f, 0.3f);
    PlaySoundSlot(3);
}

static void FreeSegment(int i) {
    Game& g = g_Game;
    g.segments[i].state = 0;
    // Zero means no segment. A stale currentSegment would make SteerPlayer go on stretching the
    // freed slot.
    if (g.currentSegment == i) g.currentSegment = 0;
    if (g.previousSegment == i) g.previousSegment = 0;
}

// Shrinking half i has reached its start node: unlink it there and let the
// node vanish (and pass the chain on) as the remaining strength allows.
static void HalfReachedNode(int i) {
    Game& g = g_Game;
    StringSegment& s = g.segments[i];
    const int n = s.startNode;
    if (n <= 0 || n >= MAX_NODES) {  // a half with no node at its end just goes
        FreeSegment(i);
        return;
    }
    // The state doubles as the chain's strength. A half at state 4 clears its node and sets the
    // next segment to 3, that one sets the next to 2, and a half at 2 has strength 1 left, so its
    // node goes only if no other segment holds it.
    const int strength = s.state - 1;
    StringNode& node = g.nodes[n];
    if (node.incoming == i)
        node.incoming = 0;
    else if (node.outgoing == i)
        node.outgoing = 0;

    if (node.incoming == 0 && node.outgoing == 0) {
        VanishNode(n);
    } else if (strength >= 2) {
        VanishNode(n);
        const int remaining[2] = {node.incoming, node.outgoing};
        for (const int k : remaining) {
            if (k == 0 || k == i) continue;
            StringSegment& other = g.segments[k];
            other.state = strength;
            // Shrinking pulls the end towards the start, so a segment that starts at the vanished
            // node is turned round to shrink towards its far node.
            if (other.startNode == n) {
                std::swap(other.start, other.end);
                std::swap(other.startNode, other.endNode);
            }
        }
    }
    FreeSegment(i);
}

static void UpdateShrinkingSegments() {
    Game& g = g_Game;
    for (int i = 1; i < MAX_SEGMENTS; ++i) {
        StringSegment& s = g.segments[i];
        if (s.state < 2) continue;
        // Each frame leaves three quarters of the length, which alone would not reach zero, hence
        // the 0.04 limit below. A half of length 1 along an axis gets there in 12 frames.
        s.end.x = (3.0f * s.end.x + s.start.x) / 4.0f;
        s.end.y = (3.0f * s.end.y + s.start.y) / 4.0f;
        UpdateSegmentBox(s);
        if (std::fabs(s.end.x - s.start.x) < 0.04f && std::fabs(s.end.y - s.start.y) < 0.04f) HalfReachedNode(i);
    }
}

static void UpdateParticle(Particle& p) {
    AddTo(p.position, p.velocity);
    AddTo(p.angle, p.spin);
    switch (p.kind) {
        case PARTICLE_SHARD:
            ScaleBy(p.velocity, 0.95f);
            p.size -= 0.02f;
            if (p.size < 0.05f) p.kind = PARTICLE_FREE;
            break;
        case PARTICLE_DUST:
            p.size -= 0.01f;
            if (p.size < 0.05f) p.kind = PARTICLE_FREE;
            ScaleBy(p.velocity, 0.95f);
            // Turning the velocity by the spin each frame bends the path into a curl.
            p.velocity = RotateAboutZ(p.velocity, p.spin.z);
            break;
        case PARTICLE_STAR: {
            const float size = static_cast<float>(BOARD_SIZE);
            if (p.position.x < 0.0f) p.position.x += size;
            if (p.position.x > size) p.position.x -= size;
            if (p.position.y < 0.0f) p.position.y += size;
            if (p.position.y > size) p.position.y -= size;
            p.velocity = RotateAboutZ(p.velocity, p.spin.z);
            break;
        }
        default: break;
    }
}

void UpdateEffects() {
    Game& g = g_Game;
    // Segments go first, so bursts and texts spawned by vanishing nodes get their first step in
    // this same call.
    UpdateShrinkingSegments();
    for (int i = 1; i < MAX_PARTICLES; ++i)
        if (g.particles[i].kind != PARTICLE_FREE) UpdateParticle(g.particles[i]);
    for (int i = 1; i < MAX_POPUPS; ++i) {
        TextPopup& p = g.popups[i];
        if (!p.active) continue;
        p.life -= 1;
        p.position.y += 0.01f;
        // With a starting life of 100, a text goes at its 101st update, after rising about one
        // cell.
        if (p.life < 0) p.active = 0;
    }
}
