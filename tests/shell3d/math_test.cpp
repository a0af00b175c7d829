// The matrix and vector helpers against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/d3dmath.h"

namespace {

using plat::D3DXMATRIX;
using plat::D3DXVECTOR3;

// Checks the matrix helpers element by element, then by the points they move, and the vector
// helpers on small exact values. Vectors are rows multiplied from the left, so translation sits in
// the fourth row and the left factor of a product acts first. The expected numbers come from the
// textbook left-handed formulas, not from a second call of the function under test; only the yaw,
// pitch and roll check composes other helpers. Comparisons allow about 1e-6, because angles such
// as 1.5707964 are rounded.
void ExpectMatrix(const D3DXMATRIX& m, const float (&expected)[4][4], const char* what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-6f) << what << " [" << r << "][" << c << "]";
}

TEST(D3DMath, KnownMatrices) {
    struct Case {
        const char* what;
        D3DXMATRIX matrix;
        float expected[4][4];
    };
    // Scratch matrix, overwritten by each helper. Every case stores its own copy, so reusing it is
    // harmless.
    D3DXMATRIX m;
    std::vector<Case> cases;
    {
        const D3DXVECTOR3 eye(0, 0, -8.5f), at(0, 0, 0), up(0, 1, 0);
        // The fourth row holds the negated dot products of the eye with the axes. With the eye at
        // z = -8.5 looking along +z, that gives +8.5.
        plat::D3DXMatrixLookAtLH(&m, &eye, &at, &up);
        cases.push_back({"camera look-at", m, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 8.5f, 1}}});
    }
    {
        // z = (0.6, 0.8, 0), x = up x z = (-0.8, 0.6, 0), y = z x x = (0, 0, 1)
        const D3DXVECTOR3 eye(1, 2, 3), at(4, 6, 3), up(0, 0, 1);
        // Fourth row with the eye at (1, 2, 3): -(-0.8 + 1.2) = -0.4, then -3, then -(0.6 + 1.6) =
        // -2.2. An oblique view also shows up swapped rows and columns, which the straight one
        // would hide.
        plat::D3DXMatrixLookAtLH(&m, &eye, &at, &up);
        cases.push_back(
            {"oblique look-at", m, {{-0.8f, 0, 0.6f, 0}, {0.6f, 0, 0.8f, 0}, {0, 1, 0, 0}, {-0.4f, -3.0f, -2.2f, 1}}});
    }
    // The y scale is cot(45 degrees) = 1 and the x scale is that over the aspect, 1 / 2. Depth
    // uses 11 / (11 - 1) = 1.1 and -1 x 1.1. The 1 in the last column copies the view z into w for
    // the later divide.
    plat::D3DXMatrixPerspectiveFovLH(&m, 1.5707964f, 2.0f, 1.0f, 11.0f);
    cases.push_back({"perspective 90 degrees", m, {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.1f, 1}, {0, 0, -1.1f, 0}}});
    plat::D3DXMatrixPerspectiveFovLH(&m, 0.9599311f, 4.0f / 3.0f, 0.01f, 100.0f);
    cases.push_back({"camera perspective",
                     m,
                     {{1.4407366f, 0, 0, 0}, {0, 1.9209821f, 0, 0}, {0, 0, 1.0001f, 1}, {0, 0, -0.010001f, 0}}});
    // Scales are 2 / 4 and 2 / 2. Depth is 1 / (3 - 1) = 0.5 with an offset of -1 / 2, and w stays
    // 1.
    plat::D3DXMatrixOrthoLH(&m, 4.0f, 2.0f, 1.0f, 3.0f);
    cases.push_back({"orthographic", m, {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, -0.5f, 1}}});
    plat::D3DXMatrixRotationZ(&m, 1.5707964f);
    cases.push_back({"rotation z", m, {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    plat::D3DXMatrixRotationX(&m, 1.5707964f);
    cases.push_back({"rotation x", m, {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}});
    plat::D3DXMatrixRotationY(&m, 1.5707964f);
    cases.push_back({"rotation y", m, {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}});
    for (const Case& c : cases) ExpectMatrix(c.matrix, c.expected, c.what);
}

TEST(D3DMath, ProductAppliesTheLeftMatrixFirst) {
    D3DXMATRIX s, t, st, ts;
    plat::D3DXMatrixScaling(&s, 2, 2, 2);
    plat::D3DXMatrixTranslation(&t, 1, 0, 0);
    plat::D3DXMatrixMultiply(&st, &s, &t);
    plat::D3DXMatrixMultiply(&ts, &t, &s);
    const D3DXVECTOR3 p(1, 0, 0);
    D3DXVECTOR3 out;
    // Scaling first gives 1 x 2 + 1 = 3; with the factors swapped, (1 + 1) x 2 = 4.
    EXPECT_FLOAT_EQ(plat::D3DXVec3TransformCoord(&out, &p, &st)->x, 3.0f);
    EXPECT_FLOAT_EQ(plat::D3DXVec3TransformCoord(&out, &p, &ts)->x, 4.0f);
    plat::D3DXMatrixMultiply(&ts, &ts, &ts);                                 // aliasing the output
    EXPECT_FLOAT_EQ(plat::D3DXVec3TransformCoord(&out, &p, &ts)->x, 10.0f);  // ((1 + 1) x 2 + 1) x 2

    // Yaw, pitch and roll: roll about z first, then pitch about x, then yaw about y.
    D3DXMATRIX ypr, z, x, y, expected;
    // The arguments come in the order yaw, pitch, roll, which is the reverse of the order in which
    // they act on a point.
    plat::D3DXMatrixRotationYawPitchRoll(&ypr, 0.3f, -0.7f, 1.1f);
    plat::D3DXMatrixRotationZ(&z, 1.1f);
    plat::D3DXMatrixRotationX(&x, -0.7f);
    plat::D3DXMatrixRotationY(&y, 0.3f);
    plat::D3DXMatrixMultiply(&expected, &z, &x);
    plat::D3DXMatrixMultiply(&expected, &expected, &y);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(ypr.m[r][c], expected.m[r][c], 1e-6f);
}

TEST(D3DMath, ProjectionMapsNearAndFarToZeroAndOne) {
    D3DXMATRIX proj;
    plat::D3DXMatrixPerspectiveFovLH(&proj, 0.9599311f, 4.0f / 3.0f, 0.01f, 100.0f);
    D3DXVECTOR3 out;
    const D3DXVECTOR3 nearPoint(0, 0, 0.01f), farPoint(0, 0, 100.0f), corner(1, 1, 8.5f);
    EXPECT_NEAR(plat::D3DXVec3TransformCoord(&out, &nearPoint, &proj)->z, 0.0f, 1e-6f);
    EXPECT_NEAR(plat::D3DXVec3TransformCoord(&out, &farPoint, &proj)->z, 1.0f, 1e-6f);
    // TransformCoord divides by w, which is the view depth 8.5 here, so the scales 1.44 and 1.92
    // shrink to about 0.169 and 0.226.
    plat::D3DXVec3TransformCoord(&out, &corner, &proj);
    EXPECT_NEAR(out.x, 1.4407366f / 8.5f, 1e-6f);
    EXPECT_NEAR(out.y, 1.9209821f / 8.5f, 1e-6f);
}

TEST(D3DMath, Vectors) {
    const D3DXVECTOR3 a(3, 0, 4), zero(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    D3DXVECTOR3 out;
    plat::D3DXVec3Normalize(&out, &a);
    EXPECT_FLOAT_EQ(out.x, 0.6f);
    EXPECT_FLOAT_EQ(out.z, 0.8f);
    // A zero vector has no direction; the result must be zero rather than the NaN that dividing by
    // its length would give.
    plat::D3DXVec3Normalize(&out, &zero);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_FLOAT_EQ(plat::D3DXVec3Dot(&a, &a), 25.0f);
    plat::D3DXVec3Cross(&out, &x, &y);
    EXPECT_EQ(out.z, 1.0f);
    EXPECT_FLOAT_EQ(plat::D3DXVec3Length(&a), 5.0f);
}

}  // namespace
