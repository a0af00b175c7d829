// The heroine: a girl in a knitted hat with a pompom, a teal coat and a
// yellow scarf. Every frame is a pose of one figure drawn with the sketch
// painter, facing right; the left-facing frames are the same poses mirrored
// about her middle (the line between texel columns 15 and 16, where her
// 32-pixel box is centred). Her feet stand on the bottom row of a 47-row
// frame; the middle of her box is 16 rows above it.
#include <cmath>
#include <map>

#include "art.h"
#include "sketch.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMidX = 16.0f;  // her middle
constexpr float kBoxY = 31.0f;  // the middle of her box, from the frame's top

enum class View { Side, Front, Back };
enum class Face { Open, Shut, Happy, Dizzy, Surprised, Strain };

struct Limb2 {
    float angle = 0;  // the upper part's direction: 0 straight down, + towards her front
    float bend = 0;   // the lower part turned further by this (knees back: negative)
};

struct Pose {
    View view = View::Side;
    Face face = Face::Open;
    float hipX = kMidX, hipY = 36.0f;  // the middle of her hips
    float lean = 0;                    // the body's tilt, + forwards
    float headDx = 0, headDy = 0;
    Limb2 armBack{0.15f, 0.3f}, armFront{-0.1f, 0.35f};
    Limb2 legBack{-0.05f, 0.0f}, legFront{0.05f, 0.0f};
    float scarfLift = 0;  // the scarf's loose end: 0 hanging, 1 flying straight back
    float skirtFlare = 0;
    bool handsOpen = false;
};

struct Parts {
    Paint skin = MakePaint(colour::kSkin, 0.30, 0.30);
    Paint hair = MakePaint(colour::kHair, 0.35, 0.30);
    Paint hat = MakePaint(colour::kHat);
    Paint pompom = MakePaint(colour::kPompom, 0.22, 0.0);
    Paint coat = MakePaint(colour::kCoat);
    Paint coatFar = MakePaint(Mix(colour::kCoat, Hex(0x0C3A44), 0.35));
    Paint scarf = MakePaint(colour::kScarf, 0.30, 0.45);
    Paint skirt = MakePaint(colour::kSkirt, 0.30, 0.30);
    Paint leg = MakePaint(Hex(0x3A2E5C), 0.3, 0.25);
    Paint legFar = MakePaint(Hex(0x2A2046), 0.3, 0.2);
    Paint boot = MakePaint(colour::kBoot, 0.35, 0.35);
    Paint bootFar = MakePaint(Mix(colour::kBoot, Hex(0x1A1028), 0.3), 0.35, 0.3);
};

Point Along(Point from, float angle, float length) {
    return Point{from.x + std::sin(angle) * length, from.y + std::cos(angle) * length};
}

// A limb of two parts from `root`; returns the end point.
Point DrawLimb(Sketch& s, Point root, const Limb2& limb, float upper, float lower, float r0, float r1,
               const Paint& paint) {
    const Point mid = Along(root, limb.angle, upper);
    const Point end = Along(mid, limb.angle + limb.bend, lower);
    s.Limb(static_cast<float>(root.x), static_cast<float>(root.y), static_cast<float>(mid.x), static_cast<float>(mid.y),
           r0, (r0 + r1) * 0.5f, paint);
    s.Limb(static_cast<float>(mid.x), static_cast<float>(mid.y), static_cast<float>(end.x), static_cast<float>(end.y),
           (r0 + r1) * 0.5f, r1, paint, 0.0f);
    // The joint again without its ring, so the two parts read as one.
    s.Oval(static_cast<float>(mid.x), static_cast<float>(mid.y), (r0 + r1) * 0.5f - 0.1f, (r0 + r1) * 0.5f - 0.1f,
           paint, 0.0f);
    return end;
}

Point DrawLeg(Sketch& s, const Parts& p, Point hip, const Limb2& limb, bool far) {
    const Point foot = DrawLimb(s, hip, limb, 5.0f, 5.0f, 1.9f, 1.6f, far ? p.legFar : p.leg);
    const float a = limb.angle + limb.bend;
    // The boot: a rounded toe pointing forwards from the ankle.
    const Point toe = Along(foot, a - kPi * 0.5f, -2.0f);
    s.Oval(static_cast<float>((foot.x + toe.x) * 0.5), static_cast<float>((foot.y + toe.y) * 0.5) + 0.2f, 3.1f, 2.0f,
           far ? p.bootFar : p.boot, 0.8f, -a);
    return foot;
}

Point DrawArm(Sketch& s, const Parts& p, Point shoulder, const Limb2& limb, bool far, bool open) {
    const Point hand = DrawLimb(s, shoulder, limb, 4.2f, 4.0f, 1.7f, 1.4f, far ? p.coatFar : p.coat);
    s.Oval(static_cast<float>(hand.x), static_cast<float>(hand.y), open ? 1.9f : 1.6f, open ? 1.7f : 1.6f, p.skin,
           0.7f);
    return hand;
}

void DrawFace(Sketch& s, Point head, View view, Face face) {
    const float ex1 = view == View::Front ? -2.9f : -0.6f;  // the far eye
    const float ex2 = view == View::Front ? 2.9f : 3.9f;    // the near eye
    const float ey = static_cast<float>(head.y) + 2.2f;
    const float hx = static_cast<float>(head.x);
    const Rgb eye = colour::kEye;
    auto openEye = [&](float ex) {
        s.Spot(hx + ex, ey, 1.0f, 1.75f, eye);
        s.Spot(hx + ex - 0.25f, ey - 0.8f, 0.5f, 0.55f, WHITE);
    };
    switch (face) {
        case Face::Open:
            openEye(ex1);
            openEye(ex2);
            break;
        case Face::Surprised:
            openEye(ex1);
            openEye(ex2);
            s.Spot(hx + (ex1 + ex2) * 0.5f + 0.3f, ey + 3.6f, 0.8f, 1.0f, Hex(0x8A2A3A));
            break;
        case Face::Shut:
            s.Stroke(hx + ex1 - 1.0f, ey + 0.4f, hx + ex1 + 1.0f, ey + 0.4f, 0.8f, eye);
            s.Stroke(hx + ex2 - 1.0f, ey + 0.4f, hx + ex2 + 1.0f, ey + 0.4f, 0.8f, eye);
            break;
        case Face::Strain:
            s.Stroke(hx + ex1 - 1.0f, ey - 0.4f, hx + ex1 + 0.9f, ey + 0.4f, 0.8f, eye);
            s.Stroke(hx + ex2 - 0.9f, ey + 0.4f, hx + ex2 + 1.0f, ey - 0.4f, 0.8f, eye);
            break;
        case Face::Happy:
            for (float ex : {ex1, ex2}) {
                s.Stroke(hx + ex - 1.1f, ey + 0.6f, hx + ex, ey - 0.6f, 0.75f, eye);
                s.Stroke(hx + ex, ey - 0.6f, hx + ex + 1.1f, ey + 0.6f, 0.75f, eye);
            }
            s.Spot(hx + (ex1 + ex2) * 0.5f + 0.4f, ey + 3.2f, 1.2f, 0.9f, Hex(0xB83A4A));
            break;
        case Face::Dizzy:
            for (float ex : {ex1, ex2}) {
                s.Stroke(hx + ex - 1.0f, ey - 1.0f, hx + ex + 1.0f, ey + 1.0f, 0.7f, eye);
                s.Stroke(hx + ex - 1.0f, ey + 1.0f, hx + ex + 1.0f, ey - 1.0f, 0.7f, eye);
            }
            break;
    }
    if (face != Face::Dizzy) {
        s.Spot(hx + ex1 - 1.2f, ey + 2.4f, 1.0f, 0.6f, colour::kBlush);
        s.Spot(hx + ex2 + 1.0f, ey + 2.4f, 1.0f, 0.6f, colour::kBlush);
    }
}

void DrawHead(Sketch& s, const Parts& p, Point head, const Pose& pose) {
    const float hx = static_cast<float>(head.x), hy = static_cast<float>(head.y);
    const float back = pose.view == View::Side ? -1.0f : 0.0f;
    // Hair: a round bob a little larger than the head, longer at the back.
    s.Oval(hx + back, hy + 0.4f, 8.0f, 7.6f, p.hair, 0.8f);
    if (pose.view == View::Side) s.Oval(hx - 5.2f, hy + 4.2f, 3.0f, 3.6f, p.hair, 0.8f);
    if (pose.view != View::Back) {
        const float fx = pose.view == View::Side ? hx + 1.4f : hx;
        s.Oval(fx, hy + 1.5f, 6.5f, 6.0f, p.skin, 0.6f);
        // Bangs over the forehead.
        s.Oval(fx - (pose.view == View::Side ? 1.4f : 0.0f), hy - 3.4f, 6.4f, 2.0f, p.hair, 0.0f);
        s.Oval(fx + (pose.view == View::Side ? 2.8f : 3.2f), hy - 2.4f, 1.8f, 1.3f, p.hair, 0.0f);
        s.Oval(fx - (pose.view == View::Side ? 3.4f : 3.2f), hy - 2.4f, 1.8f, 1.3f, p.hair, 0.0f);
        DrawFace(s, Point{fx - (pose.view == View::Side ? 1.4 : 0.0), hy}, pose.view, pose.face);
    }
    // The knitted hat: a dome over the top with a folded band, the pompom on top.
    s.Oval(hx + back * 0.5f, hy - 5.6f, 7.3f, 4.6f, p.hat, 0.8f);
    s.Limb(hx - 7.0f + back * 0.3f, hy - 3.9f, hx + 6.8f + back * 0.3f, hy - 3.9f, 1.4f, 1.4f,
           MakePaint(Mix(colour::kHat, WHITE, 0.25), 0.3, 0.3), 0.7f);
    s.Oval(hx - 1.0f + back, hy - 10.9f, 3.4f, 3.2f, p.pompom, 0.8f);
}

// Draws the figure and returns the point between her hands.
Point DrawFigure(Sketch& s, const Pose& pose) {
    const Parts p;
    const Point hip{pose.hipX, pose.hipY};
    const Point neck = Along(hip, kPi + pose.lean, 9.5f);  // straight up from the hip, leaning forwards
    const Point head = Along(neck, kPi + pose.lean * 0.5f, 7.6f);
    const Point headAt{head.x + pose.headDx, head.y + pose.headDy};
    const float side = pose.view == View::Side ? 1.0f : 0.0f;
    const Point shoulderBack{neck.x - 1.4 * side + (pose.view == View::Side ? 0.0 : -3.6), neck.y + 1.6};
    const Point shoulderFront{neck.x + 1.0 * side + (pose.view == View::Side ? 0.0 : 3.6), neck.y + 1.6};

    // Far side first.
    if (pose.view == View::Side) DrawArm(s, p, shoulderBack, pose.armBack, true, pose.handsOpen);
    const Point hipBack{hip.x - (pose.view == View::Side ? 0.6 : 2.2), hip.y};
    const Point hipFront{hip.x + (pose.view == View::Side ? 0.8 : 2.2), hip.y};
    DrawLeg(s, p, hipBack, pose.legBack, true);
    // The scarf's loose end blows back behind her.
    {
        const float lift = pose.scarfLift;
        const float tx = static_cast<float>(neck.x) - 2.0f - 4.5f * lift;
        const float ty = static_cast<float>(neck.y) + 5.0f - 4.0f * lift;
        s.Limb(static_cast<float>(neck.x) - 1.0f, static_cast<float>(neck.y) + 0.8f, tx, ty, 1.5f, 1.3f, p.scarf, 0.7f);
    }
    DrawLeg(s, p, hipFront, pose.legFront, false);
    // The coat: a short A-line dress over the hips.
    {
        const float c = std::cos(pose.lean), sn = std::sin(pose.lean);
        auto at = [&](float ax, float ay) {  // body frame: ax across (+ front), ay up from the hip
            return Point{hip.x + ax * c + ay * sn, hip.y + ax * sn - ay * c};
        };
        const float flare = 5.4f + pose.skirtFlare;
        s.Shape({at(-3.2f, 9.6f), at(3.4f, 9.6f), at(flare, -1.6f), at(-flare - 0.4f, -1.6f)}, p.coat, 0.8f);
        // Hem in a darker band and a row of buttons.
        s.Limb(static_cast<float>(at(-flare, -1.0f).x), static_cast<float>(at(-flare, -1.0f).y),
               static_cast<float>(at(flare - 0.3f, -1.0f).x), static_cast<float>(at(flare - 0.3f, -1.0f).y), 0.7f, 0.7f,
               Paint{p.coat.dark, p.coat.dark, p.coat.dark, p.coat.dark}, 0.0f);
        if (pose.view != View::Back) {
            const float bx = pose.view == View::Side ? 1.6f : 0.0f;
            for (float by : {6.2f, 2.8f}) {
                const Point b = at(bx, by);
                s.Spot(static_cast<float>(b.x), static_cast<float>(b.y), 0.55f, 0.55f, colour::kScarf);
            }
        }
    }
    DrawHead(s, p, headAt, pose);
    // The scarf wrapped around the neck.
    s.Oval(static_cast<float>(neck.x) + 0.3f, static_cast<float>(neck.y) + 0.6f, 4.2f, 1.9f, p.scarf, 0.7f,
           pose.lean * 0.5f);
    Point handBack, handFront;
    if (pose.view != View::Side) {
        handBack = DrawArm(s, p, shoulderBack, pose.armBack, false, pose.handsOpen);
        handFront = DrawArm(s, p, shoulderFront, pose.armFront, false, pose.handsOpen);
    } else {
        handBack = Along(Along(shoulderBack, pose.armBack.angle, 4.2f), pose.armBack.angle + pose.armBack.bend, 4.0f);
        handFront = DrawArm(s, p, shoulderFront, pose.armFront, false, pose.handsOpen);
    }
    return Point{(handBack.x + handFront.x) * 0.5, (handBack.y + handFront.y) * 0.5};
}

// ---------------------------------------------------------------- the poses
Pose Standing() { return Pose{}; }

Pose Stride(int k) {
    Pose p;
    const float sw = k == 0 ? 0.55f : -0.55f;
    p.legFront = {sw, sw > 0 ? -0.35f : -0.6f};
    p.legBack = {-sw, sw > 0 ? -0.6f : -0.35f};
    p.armFront = {-sw * 0.8f, 0.5f};
    p.armBack = {sw * 0.8f, 0.5f};
    p.hipY = 35.3f;
    p.lean = 0.08f;
    p.scarfLift = 0.35f;
    return p;
}

Pose Front(Face face, float armUp, float armOut) {
    Pose p;
    p.view = View::Front;
    p.face = face;
    p.legBack = {0.08f, 0.0f};
    p.legFront = {-0.08f, 0.0f};
    // In the front view "back" is her right arm (screen left), "front" her left.
    p.armBack = {-0.25f - armOut - armUp, -0.2f - armUp * 0.4f};
    p.armFront = {0.25f + armOut + armUp, 0.2f + armUp * 0.4f};
    return p;
}

Pose Air(int k) {
    Pose p;
    p.face = Face::Open;
    p.hipY = 33.5f;
    p.legFront = {0.9f, -1.5f};
    p.legBack = {0.2f, -0.9f};
    p.armFront = {k == 0 ? 2.4f : 2.0f, 0.4f};
    p.armBack = {k == 0 ? -2.0f : -2.4f, -0.3f};
    p.scarfLift = k == 0 ? 0.8f : 1.0f;
    p.skirtFlare = k == 0 ? 0.4f : 0.9f;
    return p;
}

Pose Ladder(int k) {
    Pose p;
    p.view = View::Back;
    p.hipY = 35.0f;
    const float reach = k == 0 ? 1.0f : k == 1 ? 0.0f : -1.0f;
    p.armBack = {-2.7f + 0.35f * reach, 0.0f};
    p.armFront = {2.7f + 0.35f * reach, 0.0f};
    p.legBack = {-0.1f - 0.25f * reach, reach > 0 ? -0.9f : 0.0f};
    p.legFront = {0.1f - 0.25f * reach, reach < 0 ? 0.9f : 0.0f};
    return p;
}

// Curled up on the rope, hands above her head at the rope.
Pose Curled() {
    Pose p;
    p.face = Face::Open;
    p.hipY = 34.5f;
    p.armFront = {2.9f, 0.2f};
    p.armBack = {2.75f, 0.35f};
    p.legFront = {1.3f, -1.9f};
    p.legBack = {0.9f, -1.7f};
    p.scarfLift = 0.5f;
    return p;
}

// The ledge climb with the block on her right: hands on its corner.
Pose Ledge(int step) {
    Pose p;
    p.face = step == 0 ? Face::Open : Face::Strain;
    switch (step) {
        case 0:
            p.armFront = {2.65f, 0.05f};
            p.armBack = {2.5f, 0.1f};
            p.legFront = {0.1f, -0.1f};
            p.legBack = {-0.15f, 0.0f};
            p.hipY = 39.5f;
            p.hipX = 15.0f;
            break;
        case 1:
            p.armFront = {2.2f, 0.9f};
            p.armBack = {2.1f, 1.0f};
            p.legFront = {0.35f, -0.6f};
            p.legBack = {-0.1f, -0.2f};
            p.hipY = 38.5f;
            p.hipX = 15.0f;
            break;
        case 2:
            p.armFront = {1.6f, 1.5f};
            p.armBack = {1.5f, 1.6f};
            p.legFront = {0.9f, -1.3f};
            p.legBack = {0.1f, -0.5f};
            p.lean = 0.25f;
            p.hipY = 38.0f;
            break;
        case 3:
            p.armFront = {0.6f, 1.6f};
            p.armBack = {0.5f, 1.5f};
            p.legFront = {1.7f, -2.3f};
            p.legBack = {0.3f, -0.8f};
            p.lean = 0.55f;
            p.hipY = 37.0f;
            break;
        case 4:
            p.armFront = {0.2f, 0.8f};
            p.armBack = {0.1f, 0.8f};
            p.legFront = {1.6f, -2.4f};
            p.legBack = {0.8f, -1.6f};
            p.lean = 0.7f;
            p.hipY = 37.0f;
            break;
        case 5:
            p.armFront = {0.3f, 0.3f};
            p.armBack = {0.0f, 0.4f};
            p.legFront = {1.3f, -2.5f};
            p.legBack = {1.2f, -2.4f};
            p.lean = 0.5f;
            p.hipY = 36.0f;
            break;
        default:  // crouching on top, feet on row 38
            p.face = Face::Open;
            p.armFront = {0.5f, 0.6f};
            p.armBack = {0.3f, 0.6f};
            p.legFront = {1.5f, -2.6f};
            p.legBack = {1.2f, -2.5f};
            p.lean = 0.3f;
            p.hipY = 31.0f;
            break;
    }
    return p;
}

Pose Tumble() {
    Pose p;
    p.face = Face::Dizzy;
    p.hipY = 35.0f;
    p.armFront = {2.2f, 0.6f};
    p.armBack = {-2.0f, -0.5f};
    p.legFront = {0.8f, -1.6f};
    p.legBack = {-0.3f, -0.6f};
    p.scarfLift = 0.9f;
    return p;
}

// After the tumble: she lands on her bottom, sways and slumps, dazed.
Pose Collapse(int step) {
    Pose p;
    p.face = Face::Dizzy;
    p.hipY = 42.5f;
    p.hipX = 14.0f;
    p.legFront = {1.45f, -0.5f};
    p.legBack = {1.25f, -0.3f};
    p.armFront = {0.5f, 0.4f};
    p.armBack = {-0.4f, 0.2f};
    const float sway[8] = {0.0f, -0.25f, 0.2f, -0.15f, 0.1f, -0.3f, -0.38f, -0.42f};
    p.lean = sway[step & 7];
    p.headDx = -sway[step & 7] * 2.0f;
    p.headDy = step >= 5 ? 1.0f : 0.0f;
    if (step == 0) {
        p.face = Face::Surprised;
        p.hipY = 41.0f;
    }
    return p;
}

Pose Cheer(int k) {
    Pose p = Front(Face::Happy, 0.0f, 0.0f);
    switch (k) {
        case 0:
            p.armBack = {-2.5f, -0.3f};
            p.armFront = {0.3f, 0.4f};
            break;
        case 1:
            p.armBack = {-2.7f, -0.2f};
            p.armFront = {2.7f, 0.2f};
            break;
        case 2:
            p.armBack = {-0.3f, -0.4f};
            p.armFront = {2.5f, 0.3f};
            break;
        case 3:  // crouch before the hop
            p.armBack = {-1.0f, -1.2f};
            p.armFront = {1.0f, 1.2f};
            p.legBack = {-0.5f, 0.9f};
            p.legFront = {0.5f, -0.9f};
            p.hipY = 38.0f;
            p.face = Face::Shut;
            break;
        case 4:
        case 5:  // in the air
            p.armBack = {-2.8f, 0.0f};
            p.armFront = {2.8f, 0.0f};
            p.legBack = {-0.35f, 0.5f};
            p.legFront = {0.35f, -0.5f};
            p.hipY = 35.0f;
            p.skirtFlare = 0.8f;
            break;
        case 6:  // landing
            p.armBack = {-1.9f, -0.4f};
            p.armFront = {1.9f, 0.4f};
            p.legBack = {-0.4f, 0.7f};
            p.legFront = {0.4f, -0.7f};
            p.hipY = 37.5f;
            break;
        default:  // a wave
            p.armBack = {-0.3f, -0.4f};
            p.armFront = {2.3f, 0.9f};
            p.face = Face::Open;
            break;
    }
    return p;
}

struct Frame {
    Pose pose;
    bool mirror = false;
    float turn = 0;         // on screen, clockwise
    bool handsSet = false;  // put her hands on `hands` (before mirroring)
    Point hands{0, 0};
};

std::map<int, Frame> Frames() {
    std::map<int, Frame> f;
    // On the ground: 11 standing, 12 and 13 the strides; 1-3 mirrored.
    f[11] = {Standing()};
    f[12] = {Stride(0)};
    f[13] = {Stride(1)};
    for (int k = 0; k < 3; ++k) f[1 + k] = {f[11 + k].pose, true};
    // Idle: 25 turned to the viewer (24 mirrored), then the stretch.
    Pose turned = Front(Face::Open, 0.0f, 0.0f);
    turned.headDx = 0.6f;
    f[25] = {turned};
    f[24] = {turned, true};
    f[22] = {Front(Face::Open, 0.0f, 0.0f)};
    f[26] = {Front(Face::Open, 0.6f, 0.1f)};
    f[21] = {Front(Face::Shut, 1.2f, 0.2f)};
    f[27] = {Front(Face::Shut, 2.0f, 0.1f)};
    f[23] = {Front(Face::Surprised, 2.6f, 0.0f)};
    // In the air: 32, 33 (30, 31 mirrored).
    f[32] = {Air(0)};
    f[33] = {Air(1)};
    f[30] = {Air(0), true};
    f[31] = {Air(1), true};
    // On the ladder, seen from behind.
    f[34] = {Ladder(0)};
    f[35] = {Ladder(1)};
    f[36] = {Ladder(2)};
    // On the rope: curled, her hands on the rope towards its pivot. 44 hangs
    // below the pivot; each other frame turns by 45 degrees (on screen,
    // clockwise), the ones with the pivot on her left mirrored.
    const int byTurn[8] = {44, 43, 42, 41, 40, 47, 46, 45};  // turn 0, 45, 90, ... 315 degrees
    for (int k = 0; k < 8; ++k) {
        const float turn = static_cast<float>(k <= 4 ? k : k - 8) * kPi / 4.0f;
        f[byTurn[k]] = {Curled(), turn < 0.0f, turn};
    }
    // The ledge climb: 50-56 with the block on her right, 57-63 mirrored.
    // Her hands go to the block's top corner (or onto its top), which lies
    // where the climb's positions put it in her frame.
    const Point grip[7] = {{27.5, 15.5}, {27.5, 19.5}, {23.5, 23.5}, {19.5, 27.0}, {19.0, 27.0}, {17.0, 30.0}, {0, 0}};
    for (int k = 0; k < 7; ++k) {
        f[50 + k] = {Ledge(k), false, 0.0f, k < 6, grip[k]};
        f[57 + k] = {Ledge(k), true, 0.0f, k < 6, grip[k]};
    }
    // The miss: a tumble turning an eighth per frame, then the collapse.
    for (int k = 0; k < 8; ++k) f[70 + k] = {Tumble(), false, static_cast<float>(k) * kPi / 4.0f};
    for (int k = 0; k < 8; ++k) f[78 + k] = {Collapse(k)};
    // The clear.
    for (int k = 0; k < 8; ++k) f[86 + k] = {Cheer(k)};
    return f;
}

}  // namespace

// Where a turned frame sits: the rope frames put her hands on the rope,
// which runs from the middle of her box towards its pivot (`toward`, a unit
// vector), as close to the middle as the frame allows; the other frames
// centre the turned figure on the middle of her box. Either is then moved
// just enough to keep the whole figure inside the frame.
Sketch::Placement Fit(const Frame& frame, int height, bool rope, Point toward) {
    constexpr int kMargin = 32;
    Sketch::Placement place;
    place.angle = frame.mirror ? -frame.turn : frame.turn;  // the mirror turns it back
    place.mirror = frame.mirror;
    place.mirrorX = kMidX;
    const Point middle{kMidX, kBoxY + (height - 47)};
    // The figure as posed: where its hands and its box are.
    Sketch probe(30 + 2 * kMargin, height + 2 * kMargin);
    Sketch::Placement shifted;
    shifted.dx = shifted.dy = kMargin;
    probe.Place(shifted);
    const Point hands = DrawFigure(probe, frame.pose);
    float bx0, by0, bx1, by1;
    probe.Bounds(&bx0, &by0, &bx1, &by1);
    const Point anchor = rope ? hands : Point{(bx0 + bx1) * 0.5 - kMargin, (by0 + by1) * 0.5 - kMargin};
    place.px = static_cast<float>(anchor.x);
    place.py = static_cast<float>(anchor.y);
    const float maxReach = rope ? 20.0f : 0.0f;
    Sketch::Placement best = place;
    float bestOver = 1e9f;
    for (float reach = 0.0f; reach <= maxReach; reach += 0.5f) {
        Sketch::Placement trial = place;
        const double placedX = frame.mirror ? 2.0 * kMidX - anchor.x : anchor.x;
        trial.dx = static_cast<float>(middle.x + toward.x * reach - placedX);
        trial.dy = static_cast<float>(middle.y + toward.y * reach - anchor.y);
        Sketch test(30 + 2 * kMargin, height + 2 * kMargin);
        Sketch::Placement at = trial;
        at.dx += kMargin;
        at.dy += kMargin;
        at.mirrorX = kMidX;
        test.Place(at);
        DrawFigure(test, frame.pose);
        float x0, y0, x1, y1;
        test.Bounds(&x0, &y0, &x1, &y1);
        x0 -= kMargin, x1 -= kMargin, y0 -= kMargin, y1 -= kMargin;
        // One pixel free at the sides and the top for the edge; the feet may stand on the bottom row.
        float over = std::max(0.0f, 1.0f - x0) + std::max(0.0f, x1 - 29.0f) + std::max(0.0f, 1.0f - y0) +
                     std::max(0.0f, y1 - static_cast<float>(height));
        if (!rope) {
            // Slide into the frame.
            if (x0 < 1.0f) trial.dx += 1.0f - x0;
            if (x1 > 29.0f) trial.dx -= x1 - 29.0f;
            if (y0 < 1.0f) trial.dy += 1.0f - y0;
            if (y1 > static_cast<float>(height)) trial.dy -= y1 - static_cast<float>(height);
            over = 0.0f;
        }
        if (over < bestOver - 0.01f) {
            bestOver = over;
            best = trial;
        }
        if (over <= 0.0f) break;
    }
    return best;
}

void PaintHeroine(Canvas24& c, int x, int y, int id) {
    static const std::map<int, Frame> frames = Frames();
    const auto it = frames.find(id);
    if (it == frames.end()) return;
    const Frame& frame = it->second;
    const int height = id >= 86 && id <= 93 ? 48 : 47;
    Sketch s(30, height);
    Sketch::Placement place;
    place.mirror = frame.mirror;
    place.mirrorX = kMidX;
    place.dy = static_cast<float>(height - 47);
    const bool rope = id >= 40 && id <= 47;
    if (frame.handsSet) {
        Sketch probe(30, height);
        const Point hands = DrawFigure(probe, frame.pose);
        place.dx = static_cast<float>(frame.hands.x - hands.x);
        place.dy = static_cast<float>(frame.hands.y - hands.y);
        // Keep the whole figure in the frame, her head before her grip.
        Sketch test(30 + 64, height + 64);
        Sketch::Placement wide = place;
        wide.mirror = false;  // measured as drawn facing right; the mirror keeps it inside
        wide.dx += 32.0f;
        wide.dy += 32.0f;
        test.Place(wide);
        DrawFigure(test, frame.pose);
        float x0, y0, x1, y1;
        if (test.Bounds(&x0, &y0, &x1, &y1)) {
            x0 -= 32.0f, x1 -= 32.0f, y0 -= 32.0f, y1 -= 32.0f;
            if (y0 < 1.0f) place.dy += 1.0f - y0;
            if (x1 > 29.0f) place.dx -= x1 - 29.0f;
            if (x0 < 3.0f) place.dx += 3.0f - x0;
        }
        if (frame.mirror) place.dx = -place.dx;
    } else if (rope || frame.turn != 0.0f) {
        // Towards the pivot: straight up for the hanging frame, turned with it.
        const Point toward{std::sin(frame.turn), -std::cos(frame.turn)};
        place = Fit(frame, height, rope, toward);
    }
    s.Place(place);
    DrawFigure(s, frame.pose);
    s.Resolve(c, x, y);
}

void SketchHeroineCheer(Sketch& s, int frame) { DrawFigure(s, Cheer(frame)); }

void PaintLifeIcon(Canvas24& c, int x, int y) {
    Sketch s(32, 32);
    Pose p;
    p.view = View::Front;
    p.face = Face::Happy;
    const Parts parts;
    DrawHead(s, parts, Point{16.0, 17.5}, p);
    s.Resolve(c, x, y);
}

}  // namespace art
