// The vector maths on doubles against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "vector_math.h"

namespace {

// With the default tolerance of 0 the comparison is exact; callers pass a tolerance where rounding
// is expected.
void ExpectVec(const Vec3& v, double x, double y, double z, double tolerance = 0.0) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

TEST(BrumblyMaths, ProductsAndLengths) {
    // By hand: the dot product is 4 - 10 + 18 = 12, and the cross product's z is 1 * -5 - 2 * 4 =
    // -13, which is also what Cross2D gives.
    const Vec3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(Dot(a, b), 12.0);
    ExpectVec(Cross(a, b), 27, 6, -13);
    EXPECT_EQ(Cross2D(a, b), -13.0);
    EXPECT_EQ(Length(3, 4, 12), 13.0);
    EXPECT_EQ(LengthSquared(3, 4, 12), 169.0);
    ExpectVec(a + b * 2.0 - Vec3(1, 1, 1), 8, -9, 14);
    ExpectVec(b / 2.0, 2, -2.5, 3);
    ExpectVec(Vec3(), 0, 0, 0);
}

TEST(BrumblyMaths, RotateZTurnsXYAndKeepsZ) {
    // The angle falls about 3.3e-7 short of a quarter turn, which leaves about that much in x,
    // hence the wider tolerance.
    ExpectVec(RotateZ(1, 0, 5, 1.570796), 0, 1, 5, 1e-6);
    ExpectVec(RotateZ(2, 1, -1, 3.14159265358979), -2, -1, -1, 1e-12);
}

struct SegmentCase {
    const char* what;
    Vec3 a, b, p;
    Vec3 closest;
    double distance;
};

TEST(BrumblyMaths, PointToSegment) {
    // For the segment rising in z the foot lies at (1 * 3) / 25 = 0.12 of the way, giving (0.36,
    // 0, 0.48). The expected distance is |3 * 2| / 5 = 1.2, not the full distance in space, which
    // would be about 2.15.
    const SegmentCase cases[] = {
        {"beside: the foot", {0, 0, 0}, {10, 0, 0}, {4, 3, 0}, {4, 0, 0}, 3.0},
        {"on the line between the ends", {2, 2, 0}, {6, 6, 0}, {3, 3, 0}, {3, 3, 0}, 0.0},
        {"before A: A", {0, 0, 0}, {10, 0, 0}, {-3, 4, 0}, {0, 0, 0}, 5.0},
        {"beyond B: B", {0, 0, 0}, {10, 0, 0}, {13, -4, 0}, {10, 0, 0}, 5.0},
        // The perpendicular distance is |cross of x, y| over the full length 5.
        {"segment rising in z", {0, 0, 0}, {3, 0, 4}, {1, 2, 0}, {0.36, 0, 0.48}, 1.2},
        {"zero length: the point and its distance", {2, 3, 0}, {2, 3, 0}, {5, 7, 0}, {2, 3, 0}, 5.0},
        {"zero length, point on it", {2, 3, 0}, {2, 3, 0}, {2, 3, 0}, {2, 3, 0}, 0.0},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects -1, so a call that leaves the distance unwritten fails even where the
        // answer is 0.
        double distance = -1.0;
        Vec3 point;
        SegmentDistanceAndPoint(c.a, c.b, c.p, distance, point);
        EXPECT_NEAR(distance, c.distance, 1e-12);
        ExpectVec(point, c.closest.x, c.closest.y, c.closest.z, 1e-12);
        EXPECT_FALSE(std::isnan(distance));
    }
}

// The ends are compared without tolerance: a clamped result has to be the end itself, because a +
// (b - a) worked out in doubles may differ in the last bit.
TEST(BrumblyMaths, EndPointsAreReturnedExactly) {
    const Vec3 a(0.1, 0.7, 0), b(9.3, 2.9, 0);
    const Vec3 beyond = ClosestPointOnSegment(a, b, Vec3(20, 5, 0));
    EXPECT_EQ(beyond.x, b.x);
    EXPECT_EQ(beyond.y, b.y);
    const Vec3 before = ClosestPointOnSegment(a, b, Vec3(-4, 0, 0));
    EXPECT_EQ(before.x, a.x);
    EXPECT_EQ(before.y, a.y);
}

}  // namespace
