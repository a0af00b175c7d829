// Sparks, bursts and petals in one particle pool, and the rising score pop-ups.
#include <cmath>

#include "kappelo.h"
#include "platform/core.h"

// Keeps all effects in two fixed pools, where a zero kind or state marks a free slot. The Add
// functions take the first free slot and drop the effect if there is none; the Update functions
// move each live entry once per call and free it when it ends. Sparks and petals share speed and
// turning, but z is height for sparks and screen position for petals.
Particle g_Particles[PARTICLE_SLOTS];
ScorePopup g_Popups[POPUP_SLOTS];

static Particle* FreeParticle() {
    for (Particle& p : g_Particles)
        if (p.kind == PK_FREE) return &p;
    return nullptr;
}

void AddSpark(double x, double y, double z, int value) {
    Particle* p = FreeParticle();
    // Leaves before any random draw, so a full pool also changes which numbers later callers get.
    if (!p) return;
    const int a = plat::rand();
    const int e = plat::rand() % 90;
    const double elevation = e * DEGREE;
    const double direction = (a % 360) * DEGREE;
    // The direction is a point on a half sphere of radius 16, with elevation 0 to 89 degrees, so
    // sparks start upwards or level.
    p->vx = std::cos(elevation) * std::cos(direction) * 16;
    p->vy = std::cos(elevation) * std::sin(direction) * 16;
    p->vz = std::sin(elevation) * 16;
    p->x = x + p->vx;
    p->y = y + p->vy;
    p->z = z + p->vz;
    p->spin = (plat::rand() % 19 - 9) * DEGREE;
    p->value = value;
    // Lives for 35 to 49 frames.
    p->life = plat::rand() % 15 + 35;
    p->frame = 0;
    p->kind = PK_SPARK;
}

// Sets only what a burst uses; the other fields keep the slot's old values.
void AddBurst(double x, double y) {
    Particle* p = FreeParticle();
    if (!p) return;
    p->x = x;
    p->y = y;
    p->frame = 0;
    p->kind = PK_BURST;
}

void AddPetal(double z) {
    Particle* p = FreeParticle();
    if (!p) return;
    const double angle = (plat::rand() % 360) * DEGREE;
    p->vx = 0.4 * std::cos(angle);
    p->vy = 0.4 * std::sin(angle);
    p->vz = 0;
    p->x = plat::rand() % 640;
    p->y = -10;
    p->z = z;
    // Three to seven tenths of a degree per frame, so petals drift in wide curves.
    p->spin = (plat::rand() % 5 + 3) * PETAL_DEGREE;
    p->frame = 0;
    p->kind = PK_PETAL;
}

// Turns the speed by the spin; the second line uses the new vx.
static void Turn(Particle& p) {
    p.vx = p.vx * std::cos(p.spin) - p.vy * std::sin(p.spin);
    p.vy = p.vy * std::cos(p.spin) + p.vx * std::sin(p.spin);
}

static void UpdateSpark(Particle& p) {
    p.z += p.vz;
    // Slows the rise towards a steady 1 pixel per frame, not to a stop.
    p.vz = 0.95 * p.vz + 0.05;
    p.x += p.vx;
    p.vx *= 0.95;
    p.y += p.vy;
    p.vy *= 0.95;
    Turn(p);
    ++p.frame;
    // Tested at the height where DrawParticles shows it, with a 50 pixel margin around 640 x 480.
    const double sy = p.y - p.z;
    if (p.frame > p.life || p.x < -50 || p.x > 690 || sy < -50 || sy > 530) p.kind = PK_FREE;
}

static void UpdateBurst(Particle& p) {
    // Follows the scene frame, not the burst's age, so the first picture may last less than four
    // frames.
    if (g_SceneFrame % 4 == 0) ++p.frame;
    if (p.frame >= 8) p.kind = PK_FREE;
}

static void UpdatePetal(Particle& p) {
    p.z += 0.2;
    p.x += p.vx;
    p.y += p.vy;
    Turn(p);
    ++p.frame;
    // Every 360 frames the curve tightens or loosens by up to two tenths of a degree.
    if (p.frame % 360 == 0) p.spin += (plat::rand() % 5 - 2) * PETAL_DEGREE;
    if (p.x < -50 || p.x > 690 || p.z < -50 || p.z > 530) p.kind = PK_FREE;
}

void UpdateParticles() {
    for (Particle& p : g_Particles) {
        switch (p.kind) {
            case PK_SPARK: UpdateSpark(p); break;
            case PK_BURST: UpdateBurst(p); break;
            case PK_PETAL: UpdatePetal(p); break;
            default: break;
        }
    }
}

void AddScorePopup(int x, int y) {
    int n = 0;
    for (int v = g_PendingScore; v != 0; v /= 10) ++n;
    for (ScorePopup& p : g_Popups) {
        if (p.state != 0) continue;
        // Digits are 8 pixels apart, so half the width is 4 per digit: 600 starts 12 pixels left
        // of x.
        p.x = x - 4 * n;
        p.y = y;
        p.digits = n;
        p.value = g_PendingScore;
        p.counter = 0;
        p.state = 1;
        return;
    }
}

void UpdatePopups() {
    for (ScorePopup& p : g_Popups) {
        if (p.state == 0) continue;
        // Rises 50 pixels over its 200 frames.
        if (p.counter % 4 == 0) --p.y;
        ++p.counter;
        if (p.counter >= 200) p.state = 0;
    }
}
