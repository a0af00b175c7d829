// Vectors of doubles for brumbly's world: positions, velocities, wall
// segments and glyph vertices, and the few helpers the walls, balls, actors
// and block text build on. The world is flat (z stays 0 in practice), but
// every vector carries z and every product uses it.
#pragma once

#include <cmath>

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;

    Vec3() = default;
    Vec3(double x0, double y0, double z0) : x(x0), y(y0), z(z0) {}

    Vec3 operator+(const Vec3& b) const { return Vec3(x + b.x, y + b.y, z + b.z); }
    Vec3 operator-(const Vec3& b) const { return Vec3(x - b.x, y - b.y, z - b.z); }
    Vec3 operator*(double s) const { return Vec3(x * s, y * s, z * s); }
    // No guard against s = 0: callers divide only by lengths they have tested.
    Vec3 operator/(double s) const { return Vec3(x / s, y / s, z / s); }
};

inline double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
inline double LengthSquared(double x, double y, double z) { return x * x + y * y + z * z; }
inline double Length(const Vec3& v) { return Length(v.x, v.y, v.z); }
inline double LengthSquared(const Vec3& v) { return LengthSquared(v.x, v.y, v.z); }

inline double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The z of the cross product; the z components are ignored.
inline double Cross2D(const Vec3& a, const Vec3& b) { return a.x * b.y - a.y * b.x; }

// (x, y) turned by angle about the z axis; z is kept.
inline Vec3 RotateZ(double x, double y, double z, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return Vec3(x * c - y * s, x * s + y * c, z);
}
inline Vec3 RotateZ(const Vec3& v, double angle) { return RotateZ(v.x, v.y, v.z, angle); }

// Mended: KEPT-AND-MENDED.md [brumbly-zero-segment]
// For a segment of length 0 both end tests below compare 0 with 0 and pass
// for every point, so the projection would divide 0 by 0: such a segment
// answers with its first point, and the distance to it.

// The point of segment A-B nearest to P.
inline Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    if (Dot(ab, p - a) < 0.0) return a;
    if (Dot(a - b, p - b) < 0.0) return b;
    const double lengthSquared = LengthSquared(ab);
    if (lengthSquared == 0.0) return a;
    return a + ab * (Dot(p - a, ab) / lengthSquared);
}

// Beside the segment: the perpendicular distance from the x and y components,
// divided by the segment's full three-component length.
inline double DistanceToSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    if (Dot(ab, p - a) < 0.0) return Length(p - a);
    if (Dot(a - b, p - b) < 0.0) return Length(p - b);
    const double length = Length(ab);
    if (length == 0.0) return Length(p - a);
    return std::fabs(Cross2D(ab, p - a)) / length;
}

inline void SegmentDistanceAndPoint(const Vec3& a, const Vec3& b, const Vec3& p, double& distance, Vec3& point) {
    distance = DistanceToSegment(a, b, p);
    point = ClosestPointOnSegment(a, b, p);
}
