// The balls' frame: sleep and wake, then four sub-steps of gravity, soft
// push, speed cap, motion, walls and ball-to-ball contact.
#include "balls.h"
#include "effect_pool.h"
#include "game_state.h"
#include "platform/core.h"
#include "player.h"
#include "sound_slots.h"
#include "stage.h"

// Moves the balls and settles their contacts, all in the shared array g_Balls. StepWorld runs a
// frame: distant balls sleep or wake, four sub-steps move the rest, the hero's place is recorded,
// and loose balls that the parasol hits burst. Within a sub-step, velocities are settled before
// positions change, and walls are resolved before ball-to-ball contact. A burst ball goes dormant
// rather than free, so its slot stays taken and it can return at its home.
Ball g_Balls[BALL_COUNT];
Vec3 g_Gravity;

namespace {

constexpr double kStep = 0.25;  // a sub-step is a quarter frame
constexpr double kMaxSpeed = 32;
constexpr double kSpinKeep = 0.995f;
constexpr double kWallKeep = 0.998f;
constexpr double kWallFriction = 0.2f;

bool Active(int slot) { return g_Balls[slot].state == BALL_ACTIVE; }

// A ball sleeps once it is over 1200 from the hero on either axis, but waking looks at its home,
// not at where it stopped. A ball burst close to its home therefore stays away until the hero is
// more than 700 from that home.
void SleepAndWake() {
    const Vec3& p = g_Balls[PLAYER_BALL].position;
    for (int i = 2; i < BALL_COUNT; ++i) {
        Ball& b = g_Balls[i];
        if (b.state == BALL_ACTIVE) {
            if (std::fabs(p.x - b.position.x) > 1200 || std::fabs(p.y - b.position.y) > 1200) b.state = BALL_DORMANT;
        } else if (b.state == BALL_DORMANT) {
            if (Length(b.home - p) > 700) {
                b.state = BALL_ACTIVE;
                b.position = b.home;
                b.velocity = Vec3();
            }
        }
    }
}

void SubStep() {
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-angle-kept]
    if (g_SceneFrame > 100)
        for (Ball& b : g_Balls)
            if (b.state == BALL_ACTIVE) b.velocity = b.velocity + g_Gravity * kStep;
    for (int i = 0; i < BALL_COUNT - 1; ++i) {
        if (!Active(i)) continue;
        for (int j = i + 1; j < BALL_COUNT; ++j)
            if (Active(i) && Active(j)) PushApart(i, j);
    }
    for (Ball& b : g_Balls) {
        if (b.state != BALL_ACTIVE) continue;
        const double speed = Length(b.velocity);
        // The cap comes before the motion: 32 * 0.25 is at most 8 pixels a sub-step. A ball that
        // starts out touching a still wall thus sinks no more than 8 pixels, within the 12 that
        // CollideWithWalls accepts before it answers 99.
        if (speed > kMaxSpeed) b.velocity = b.velocity * (kMaxSpeed / speed);
        b.spin = b.spin * kSpinKeep;
    }
    for (Ball& b : g_Balls) {
        if (b.state != BALL_ACTIVE) continue;
        b.position = b.position + b.velocity * kStep;
        b.orientation = b.orientation + b.spin * kStep;
    }
    for (int i = 0; i < BALL_COUNT; ++i) {
        if (!Active(i) || CollideWithWalls(i, kStep) != 99) continue;
        Ball& b = g_Balls[i];
        if (b.kind == BALL_PLAYER) {
            PlayerOut();
        } else {
            // Kept on purpose: KEPT-AND-MENDED.md [brumbly-loose-ball-burst]
            SpawnEnemyBurst(static_cast<int>(b.position.x), static_cast<int>(b.position.y));
            b.state = BALL_DORMANT;
        }
    }
    for (int i = 0; i < BALL_COUNT - 1; ++i) {
        if (!Active(i)) continue;
        // Starting at i + 1 meets each pair once. Both states are tested again for each pair,
        // because a contact with the hero calls PlayerOut in the middle of the loops.
        for (int j = i + 1; j < BALL_COUNT; ++j)
            if (Active(i) && Active(j)) CollideBalls(i, j, kStep);
    }
}

// The dust that the hero raises where it strikes a wall.
void WallDust(const Vec3& at) {
    Effect* e = TakeEffect(EFFECT_DUST);
    if (!e) return;
    // Each component lies between -0.1875 and 0.1875. Separate statements fix the order of the
    // rand calls, y before x.
    const double vy = (plat::rand() % 7 - 3) * 0.0625;
    const double vx = (plat::rand() % 7 - 3) * 0.0625;
    e->position = at;
    e->velocity = Vec3(vx, vy, 0);
    e->life = plat::rand() % 16 + 32;
    e->sprite = 40;
}

}  // namespace

int FindFreeBall() {
    for (int i = 2; i < BALL_COUNT; ++i)
        if (g_Balls[i].state == BALL_FREE) return i;
    return 0;
}

void SpawnLooseBall(int slot, int column, int row) {
    Ball& b = g_Balls[slot];
    b.position = Vec3(32.0 * column, 32.0 * row, 0);
    b.home = b.position;
    b.mass = 1.0;
    b.radius = 16.0;
    b.inertia = 128;
    b.spin = Vec3();
    b.orientation = Vec3();
    b.state = BALL_ACTIVE;
    b.kind = BALL_LOOSE;
}

void StepWorld() {
    SleepAndWake();
    for (int k = 0; k < 4; ++k) SubStep();
    // Recorded once a frame, after all sub-steps, so GetHistory counts in frames and not in
    // sub-steps.
    RecordHistory(PLAYER_BALL);
    for (int i = 2; i < BALL_COUNT; ++i) {
        Ball& b = g_Balls[i];
        if (b.state != BALL_ACTIVE || b.kind != BALL_LOOSE || !ParasolHit(b.position, b.radius)) continue;
        const int x = static_cast<int>(b.position.x), y = static_cast<int>(b.position.y);
        // Kept on purpose: KEPT-AND-MENDED.md [brumbly-loose-ball-burst]
        SpawnEnemyBurst(x, y);
        AddScore(10, x, y);
        b.state = BALL_DORMANT;
    }
}

// A soft spring on the velocities alone; positions stay as they are and mass plays no part. The
// push is not scaled by the sub-step, so it acts in full each time.
void PushApart(int a, int b) {
    Ball& A = g_Balls[a];
    Ball& B = g_Balls[b];
    const Vec3 d = B.position - A.position;
    const double dist = Length(d);
    const double overlap = A.radius + B.radius - dist;
    // Coinciding centres give no direction to push in, and would divide by 0.
    if (overlap < 0 || dist <= 0) return;
    const double k = overlap / dist;
    // Radii of 16 and 16 at distance 20 overlap by 12, so k is 0.6 and each ball's velocity
    // changes by 3, in opposite directions.
    const Vec3 push = d * (5 * k) / dist;
    A.velocity = A.velocity - push;
    B.velocity = B.velocity + push;
}

// Returns 1 only when two balls were bounced. The exchange of normal velocities below treats both
// masses as equal.
int CollideBalls(int a, int b, double dt) {
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-collide-slots]
    if (a < 0 || a > 50 || b < 0 || b > 50) return 0;
    Ball& A = g_Balls[a];
    Ball& B = g_Balls[b];
    const Vec3 d = B.position - A.position;
    const double dist = Length(d);
    const double gap = dist - A.radius - B.radius;
    const Vec3 w = B.velocity - A.velocity;
    if (dist < 1 || gap > 0 || Dot(w, d) >= 0) return 0;
    // The hero has the lowest slot in use and SubStep passes the lower slot first, so testing a is
    // enough there. The hero does not bounce: touching an approaching ball puts it out.
    if (a == PLAYER_BALL) {
        PlayerOut();
        return 0;
    }
    const Vec3 n = d / dist;
    // The gap is zero or negative here, so these lines move the balls apart: at distance 28 with
    // radii of 16 it is -4, and each ball backs off by 2.
    A.position = A.position + n * gap / 2;
    B.position = B.position - n * gap / 2;
    const Vec3 normalA = n * Dot(A.velocity, n), normalB = n * Dot(B.velocity, n);
    const Vec3 tangentA = A.velocity - normalA, tangentB = B.velocity - normalB;
    // With dt 0.25 the limit is 0.5. Slower pairs lose their normal motion instead of swapping it,
    // which lets them come to rest against each other.
    if (Length(w) >= 2 * dt) {
        A.velocity = normalB + tangentA;
        B.velocity = normalA + tangentB;
        A.spin = Vec3(0, 0, (n.y * tangentA.x - n.x * tangentA.y) / A.radius);
        B.spin = Vec3(0, 0, -(n.y * tangentB.x - n.x * tangentB.y) / B.radius);
        A.orientation = A.orientation + A.spin * dt;
        B.orientation = B.orientation + B.spin * dt;
    } else {
        A.velocity = tangentA;
        B.velocity = tangentB;
        A.spin = Vec3();
        B.spin = Vec3();
    }
    return 1;
}

int CollideWithWalls(int slot, double dt) {
    Ball& ball = g_Balls[slot];
    WallContact query{};
    query.position = ball.position;
    query.radius = ball.radius;
    const Vec3 contact = QueryWallContact(query);
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-origin-no-contact]
    if (contact.x == 0 && contact.y == 0) return 0;
    // Relative to the contact's own velocity, so a moving wall can strike a ball that stands
    // still.
    const Vec3 w = ball.velocity - query.contactVelocity;
    const Vec3 d = contact - ball.position;
    const double len = Length(d);
    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-squeeze-nearest]
    if (ball.radius - len > 12) return 99;  // squeezed into the wall
    const Vec3 n = len != 0 ? d / len : Vec3();
    // Sets the ball exactly one radius from the contact, even if it is already moving away and
    // gets no bounce.
    ball.position = contact - n * ball.radius;
    if (Dot(w, n) < 0) return 0;  // moving away
    // Tested after the moving-away check, so spikes count only when the hero moves onto them or
    // along them. Loose balls bounce off them.
    if (ball.kind == BALL_PLAYER && query.segmentType == SEG_SPIKE) return 99;

    // The double cross product leaves the part of w that runs along the wall; t is its unit
    // direction.
    Vec3 t = Cross(n, Cross(w, n));
    const double tLen = Length(t);
    t = tLen != 0 ? t / tLen : Vec3();
    // The velocity of the ball's surface at the contact, spin included. The ratio below is the
    // share of it that slides along the wall, from 0 to 1.
    const Vec3 c = w + Cross(ball.spin, n * ball.radius);
    const Vec3 cn = n * Dot(c, n);
    const Vec3 ct = c - cn;
    const double cLen = Length(c);
    const double ratio = cLen != 0 ? Length(ct) / cLen : 0;

    // Kept on purpose: KEPT-AND-MENDED.md [brumbly-hero-wall-response]
    if (slot == PLAYER_BALL) {
        if (cLen > 1) PlaySoundSlot(SOUND_BOUND);
        // A hard enough hit breaks the block and returns before the bounce, so the hero keeps its
        // velocity.
        if (query.segmentType == SEG_BREAKABLE && Length(cn) > 7 && query.source == -1) {
            BreakBlock(query.column, query.row);
            return 0;
        }
        if (Length(cn) > 0.2) WallDust(contact);
    }

    // Multiplied by dt / mass below, this takes 1.5 times the approach speed away: hitting a still
    // wall at 4 leaves about 2 in the other direction.
    const Vec3 force = cn * (-1.5 * ball.mass / dt);
    const Vec3 friction = t * (-kWallFriction * ratio * Length(force));
    ball.velocity = ball.velocity * kWallKeep + (force + friction) * dt / ball.mass;

    const Vec3 r = ball.velocity - query.contactVelocity;
    const Vec3 rt = t * Dot(r, t);
    // The spin is replaced, not added to, with the one that makes the ball roll along the wall
    // without slipping.
    ball.spin = Vec3(0, 0, (n.y * rt.x - n.x * rt.y) / ball.radius);
    return 1;
}

void RecordHistory(int slot) {
    Ball& b = g_Balls[slot];
    if (b.historyIndex < 0 || b.historyIndex >= BALL_HISTORY) return;
    b.positionHistory[b.historyIndex] = b.position;
    b.orientationHistory[b.historyIndex] = b.orientation;
    // The index names the next entry to write, which is the oldest one once the ring is full.
    b.historyIndex = (b.historyIndex + 1) % BALL_HISTORY;
}

// One frame back is the newest entry: with the index at 0 it gives -1, which wraps to 99. The
// index is corrected by one lap at most, so framesBack must stay within 0 to 100; 0 reads the
// entry due to be overwritten next.
void GetHistory(int slot, int framesBack, Vec3& position, Vec3& orientation) {
    const Ball& b = g_Balls[slot];
    int index = b.historyIndex - framesBack;
    if (index < 0)
        index += BALL_HISTORY;
    else if (index >= BALL_HISTORY)
        index -= BALL_HISTORY;
    position = b.positionHistory[index];
    orientation = b.orientationHistory[index];
}
