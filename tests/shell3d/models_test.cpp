// The voxel, polygon and glyph models: what they emit into their vertex
// buffer and what they draw, read from the recording device.
#include "models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "shell_device_fixture.h"

namespace {

using plat::D3DXVECTOR3;

// Builds small models, then reads both the vertices they keep and the draw calls the device
// recorded. The order is the same for each model: set the size, fill in cells or points, Build,
// then Draw. Voxel models leave out faces between neighbouring cells, polygon models store one
// copy of their points per frame, and glyph models add a black shadow behind each face. Many
// expected counts follow from six vertices per square, so a change in what is emitted shows up
// first in vertexCount.
D3DXVECTOR3 Sub(const ModelVertex& a, const ModelVertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Every triangle is clockwise seen from the side its normal points to:
// (b - a) x (c - a) points along the normal.
void ExpectOutwardClockwise(const ModelVertex* v, int count) {
    for (int t = 0; t + 2 < count; t += 3) {
        D3DXVECTOR3 ab = Sub(v[t + 1], v[t]), ac = Sub(v[t + 2], v[t]), n;
        plat::D3DXVec3Cross(&n, &ab, &ac);
        plat::D3DXVec3Normalize(&n, &n);
        // Compared with the normal of the triangle's first vertex. A triangle without area would
        // normalize to zero and fail too.
        EXPECT_FLOAT_EQ(n.x, v[t].nx) << "triangle " << t / 3;
        EXPECT_FLOAT_EQ(n.y, v[t].ny) << "triangle " << t / 3;
        EXPECT_FLOAT_EQ(n.z, v[t].nz) << "triangle " << t / 3;
    }
}

using VoxelModelTest = ShellDeviceTest;

TEST_F(VoxelModelTest, OneCellEmitsTwelveOutwardTrianglesAtItsCorners) {
    VoxelModel cube;
    ASSERT_EQ(cube.Create(1, 1, 1, 6, 0.2f), plat::S_OK);
    cube.SetRow(0, 0, "x");
    ASSERT_EQ(cube.Build(), plat::S_OK);
    // 6 faces x 2 triangles x 3 vertices. No cell has a neighbour here, so no face is dropped.
    ASSERT_EQ(cube.vertexCount, 36);
    // Half of 1 cell x 0.2; the model is centred on the origin.
    EXPECT_FLOAT_EQ(cube.halfX, 0.1f);
    // The first face is -x: (x, y+1, z+1), (x, y+1, z), (x, y, z+1) ...
    const float expected[6][3] = {{-0.1f, 0.1f, 0.1f},  {-0.1f, 0.1f, -0.1f},  {-0.1f, -0.1f, 0.1f},
                                  {-0.1f, 0.1f, -0.1f}, {-0.1f, -0.1f, -0.1f}, {-0.1f, -0.1f, 0.1f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(cube.vertices[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(cube.vertices[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(cube.vertices[i].z, expected[i][2]);
        EXPECT_EQ(cube.vertices[i].nx, -1.0f);
    }
    // Face order -x, +y, +x, -y, -z, +z; every corner at +-0.1, yellow.
    const float normals[6][3] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
    // Six vertices per face, so i / 6 is the face's index: vertices 6 to 11 belong to +y.
    for (int i = 0; i < 36; ++i) {
        const ModelVertex& v = cube.vertices[i];
        EXPECT_EQ(v.nx, normals[i / 6][0]);
        EXPECT_EQ(v.ny, normals[i / 6][1]);
        EXPECT_EQ(v.nz, normals[i / 6][2]);
        for (float c : {v.x, v.y, v.z}) EXPECT_FLOAT_EQ(std::fabs(c), 0.1f);
        EXPECT_EQ(v.diffuse, 0xffffff00u);
    }
    ExpectOutwardClockwise(cube.vertices, cube.vertexCount);

    cube.Draw();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // For a DrawPrimitive record, a, b and c are the primitive type, the start vertex and the
    // primitive count.
    EXPECT_EQ(draws[0].a, plat::D3DPT_TRIANGLELIST);
    EXPECT_EQ(draws[0].b, 0u);
    EXPECT_EQ(draws[0].c, 12u);
    EXPECT_EQ(draws[0].fvf, 0x52u);
    EXPECT_EQ(draws[0].stride, 28u);
    EXPECT_EQ(plat::headless::RecordedVertexCount(draws[0]), 36u);
}

TEST_F(VoxelModelTest, TwoCellsSideBySideDropTheSharedFaces) {
    VoxelModel bar;
    ASSERT_EQ(bar.Create(2, 1, 1, 1, 1.0f), plat::S_OK);
    bar.SetRow(0, 0, "x2");
    ASSERT_EQ(bar.Build(), plat::S_OK);
    // Two cells have 12 faces, less the 2 that touch, so 10 x 6 = 60 vertices.
    ASSERT_EQ(bar.vertexCount, 60);
    for (int i = 0; i < bar.vertexCount; ++i) {
        // No face lies on the plane between the two cells.
        if (bar.vertices[i].nx != 0.0f) {
            EXPECT_FLOAT_EQ(std::fabs(bar.vertices[i].x), 1.0f);
        }
        // Cell 0 ('x', blue) emits five faces first, then cell 1 ('2', red).
        EXPECT_EQ(bar.vertices[i].diffuse, i < 30 ? 0xff0000ffu : 0xffff0000u);
        // Cells are emitted in x order. The bar spans -1 to 1, so the first cell ends at x = 0.
        EXPECT_LE(bar.vertices[i].x, i < 30 ? 0.0f : 1.0f);
    }
    ExpectOutwardClockwise(bar.vertices, bar.vertexCount);
}

// A row is written into one flat run of cells, so text can cross row ends and is cut only at the
// ends of the whole model. The model is 3 x 2 x 1, and index i is column i % 3, row i / 3.
TEST_F(VoxelModelTest, SetRowRules) {
    VoxelModel m;
    ASSERT_EQ(m.Create(3, 2, 1, 4, 1.0f), plat::S_OK);
    // Fills all six cells with a known value, so that the characters that leave a cell alone can
    // be told from those that clear it.
    m.SetRow(0, 0, "777777");
    // 'x' writes the model's own colour, 4, given to Create.
    m.SetRow(0, 0, "x19 a2");  // '9', blank and letters leave cells; the text runs on into row 1
    const int expected[6] = {4, 1, 7, 7, 7, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetCell(i % 3, i / 3, 0), expected[i]) << i;

    m.SetRow(-1, 0, "1111");  // indices -3 .. 0: only cell 0 is inside
    m.SetRow(1, 0, "88888");  // indices 3 .. 7: the last two lie beyond the model
    const int after[6] = {1, 1, 7, 8, 8, 8};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetCell(i % 3, i / 3, 0), after[i]) << i;

    for (auto [x, y, z] : {std::tuple{-1, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1}, {0, -1, 0}})
        EXPECT_EQ(m.GetCell(x, y, z), 0);
}

TEST_F(VoxelModelTest, FailedBufferDrawsNothing) {
    plat::headless::FailVertexBufferCreation(true);
    VoxelModel cube;
    // Create still succeeds, since the vertex buffer is first asked for in Build. That is why the
    // failure shows there.
    ASSERT_EQ(cube.Create(1, 1, 1, 6, 0.2f), plat::S_OK);
    cube.SetRow(0, 0, "x");
    EXPECT_EQ(cube.Build(), plat::E_FAIL);
    // Draw after a failed Build has to do nothing, not even record an empty draw.
    cube.Draw();
    EXPECT_TRUE(Draws().empty());
}

using PolygonModelTest = ShellDeviceTest;

TEST_F(PolygonModelTest, SetSizeLimits) {
    struct Case {
        int points, frames, storedPoints, storedFrames;
    };
    // Sizes above 100 points or 20 frames are cut to those limits, and the call still returns 0:
    // 150 and 30 become 100 and 20. The cases at and just under the limit show that nothing else
    // is altered.
    for (const Case c : {Case{150, 30, 100, 20}, Case{100, 20, 100, 20}, Case{99, 19, 99, 19}, Case{4, 2, 4, 2}}) {
        PolygonModel m;
        EXPECT_EQ(m.SetSize(c.points, c.frames, plat::D3DPT_TRIANGLESTRIP, 2), 0);
        EXPECT_EQ(m.vertexCount, c.storedPoints) << c.points;
        EXPECT_EQ(m.frameCount, c.storedFrames) << c.frames;
    }
}

TEST_F(PolygonModelTest, EachFrameHasItsColourAndOffset) {
    PolygonModel tile;
    // Four points, three frames, and two triangles per frame as a strip.
    tile.SetSize(4, 3, plat::D3DPT_TRIANGLESTRIP, 2);
    const float points[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
    for (int v = 0; v < 4; ++v) {
        tile.positions[v][0] = points[v][0];
        tile.positions[v][1] = points[v][1];
    }
    tile.frameColors[0] = 0x80104470;
    tile.frameColors[1] = 0xffa00000;
    tile.frameColors[2] = 0xff202020;
    // Colours and positions are copied into the vertices here, so they have to be set before this
    // call.
    ASSERT_EQ(tile.Build(), plat::S_OK);

    tile.Draw(2);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].a, plat::D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(draws[0].b, 8u);  // frame 2 starts at vertex 2 x 4
    EXPECT_EQ(draws[0].c, 2u);
    ASSERT_EQ(plat::headless::RecordedVertexCount(draws[0]), 4u);
    for (std::size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(plat::headless::RecordedDiffuse(draws[0], v), 0xff202020u);
        EXPECT_EQ(plat::headless::RecordedPosition(draws[0], v).x, points[v][0]);
        // The normal points towards -z, the side from which a camera looking along +z sees the
        // tile.
        EXPECT_EQ(plat::headless::RecordedNormal(draws[0], v).z, -1.0f);
    }
}

// ---------------------------------------------------------------- glyphs
using GlyphModelTest = ShellDeviceTest;

TEST_F(GlyphModelTest, FullGlyphEmits588VerticesWithinItsSpan) {
    GlyphModel font;
    ASSERT_EQ(font.Create(7, 7, 1, 1, 0.1f), plat::S_OK);
    for (int row = 0; row < 7; ++row) font.SetRow(0, row, "xxxxxxx");
    ASSERT_EQ(font.Build(), plat::S_OK);
    // 49 cells, each with 2 face and 2 shadow triangles: 49 x 4 x 3 = 588.
    ASSERT_EQ(font.vertexCount, 588);
    EXPECT_EQ(font.triangleCount[0], 196);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};  // faces, shadows: minimum x
    for (int i = 0; i < font.vertexCount; ++i) {
        const ModelVertex& v = font.vertices[i];
        // An exact comparison works because z is the constant 0 or 0.001 itself, not a computed
        // sum. The shadow's larger z puts it behind the face for a camera looking along +z.
        const int shadow = v.z == 0.001f ? 1 : 0;
        EXPECT_TRUE(v.z == 0.0f || v.z == 0.001f);
        EXPECT_EQ(v.diffuse, shadow ? 0xff000000u : 0xffffc040u);
        EXPECT_EQ(v.nx, 0.0f);
        lo[shadow] = std::fmin(lo[shadow], v.x);
        hi[shadow] = std::fmax(hi[shadow], v.y);
    }
    // Faces are shifted by half a cell and shadows by a whole one. The faces start at (0 - 0.5) x
    // 0.1 = -0.05 and reach (7 - 0.5) x 0.1 = 0.65 in y; the shadows give -0.1 and 0.6.
    EXPECT_NEAR(lo[0], -0.05f, 1e-6f);
    EXPECT_NEAR(hi[0], 0.65f, 1e-6f);
    EXPECT_NEAR(lo[1], -0.1f, 1e-6f);
    EXPECT_NEAR(hi[1], 0.6f, 1e-6f);
}

TEST_F(GlyphModelTest, HalfCellCornersAndShadow) {
    struct Case {
        char code;
        float face[3][2];  // corners in cell units
    };
    const Case cases[] = {
        {'q', {{1, 1}, {1, 0}, {0, 0}}},
        {'e', {{0, 1}, {1, 0}, {0, 0}}},
        {'z', {{0, 1}, {1, 1}, {1, 0}}},
        {'c', {{0, 1}, {1, 1}, {0, 0}}},
    };
    for (const Case& c : cases) {
        GlyphModel m;
        ASSERT_EQ(m.Create(2, 1, 1, 2, 0.1f), plat::S_OK);
        // An empty cell comes first so that the column takes part in the position; in column 0 a
        // lost offset would go unnoticed.
        const char row[3] = {'.', c.code, '\0'};  // the cell at column 1
        m.SetRow(0, 0, row);
        ASSERT_EQ(m.Build(), plat::S_OK);
        // One face triangle and one shadow triangle. The shadow follows with its corners in the
        // same order, hence k + 3.
        ASSERT_EQ(m.vertexCount, 6) << c.code;
        for (int k = 0; k < 3; ++k) {
            const ModelVertex& face = m.vertices[k];
            const ModelVertex& shadow = m.vertices[k + 3];
            // For 'q' the first corner is (1, 1), so the face has x = (1 + 1 - 0.5) x 0.1 = 0.15
            // and y = 0.05; its shadow lies at 0.1 and 0.
            EXPECT_FLOAT_EQ(face.x, (1 + c.face[k][0] - 0.5f) * 0.1f) << c.code;
            EXPECT_FLOAT_EQ(face.y, (c.face[k][1] - 0.5f) * 0.1f) << c.code;
            EXPECT_EQ(face.z, 0.0f);
            EXPECT_EQ(face.diffuse, 0xffff0000u);
            EXPECT_FLOAT_EQ(shadow.x, (1 + c.face[k][0] - 1.0f) * 0.1f) << c.code;
            EXPECT_FLOAT_EQ(shadow.y, (c.face[k][1] - 1.0f) * 0.1f) << c.code;
            EXPECT_EQ(shadow.z, 0.001f);
            EXPECT_EQ(shadow.diffuse, 0xff000000u);
        }
    }
}

TEST_F(GlyphModelTest, RowTextRules) {
    GlyphModel m;
    ASSERT_EQ(m.Create(7, 7, 2, 1, 0.1f), plat::S_OK);
    m.SetRow(0, 0, "xxxxxxxxx");  // 9 characters run on into row 1
    EXPECT_EQ(m.GetCell(0, 6, 0), 1);
    EXPECT_EQ(m.GetCell(0, 0, 1), 1);
    EXPECT_EQ(m.GetCell(0, 1, 1), 1);
    EXPECT_EQ(m.GetCell(0, 2, 1), 0);
    // Index 4 holds a 1 from the line above, and '#' keeps it. The half cells q, e, z and c are
    // stored as 2 to 5, the last two of them landing in row 1.
    m.SetRow(0, 0, "s0. #qezc");  // 's' is full; '0', '.', blank clear; '#' leaves
    const int expected[9] = {1, 0, 0, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.GetCell(0, i % 7, i / 7), expected[i]) << i;
    m.SetRow(1, 6, "xxxxxxxx");  // the last row of the last glyph: the 8th character is skipped
    EXPECT_EQ(m.GetCell(1, 6, 6), 1);
    // Column 7 is outside the glyph and reads as 0; it does not wrap round to the next row.
    EXPECT_EQ(m.GetCell(1, 7, 6), 0);
    EXPECT_EQ(m.GetCell(2, 0, 0), 0);
    EXPECT_EQ(m.GetCell(0, 0, 7), 0);
}

TEST_F(GlyphModelTest, FontOfSeveralGlyphsFollowsOnInOneBuffer) {
    // Triangles per glyph: 4 per full cell and 2 per half cell, faces and shadows.
    const char* const rows[3][2] = {{"xx", "qe"}, {"..", ".."}, {"zc", "x."}};
    // Gives 12, 0 and 8 triangles.
    const int triangles[3] = {4 * 2 + 2 * 2, 0, 2 * 2 + 4 * 1};
    GlyphModel font;
    ASSERT_EQ(font.Create(2, 2, 3, 1, 0.1f), plat::S_OK);
    // The texts are listed top row first while model rows count upwards, hence 1 - k.
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 2; ++k) font.SetRow(g, 1 - k, rows[g][k]);
    ASSERT_EQ(font.Build(), plat::S_OK);
    int first = 0;
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(font.triangleCount[g], triangles[g]) << "glyph " << g;
        // Start vertices are 0, 36 and 36: an empty glyph takes no room, so it shares its start
        // with the next one.
        EXPECT_EQ(font.firstVertex[g], first) << "glyph " << g;
        first += triangles[g] * 3;
    }
    EXPECT_EQ(font.vertexCount, first);

    font.Draw(2);
    font.Draw(3);  // outside the font: nothing
    font.Draw(-1);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].b, static_cast<std::uint32_t>(font.firstVertex[2]));
    EXPECT_EQ(draws[0].c, static_cast<std::uint32_t>(triangles[2]));
    // Faces and shadows are clockwise seen by a camera looking along +z.
    for (int t = 0; t + 2 < font.vertexCount; t += 3) {
        D3DXVECTOR3 ab = Sub(font.vertices[t + 1], font.vertices[t]), ac = Sub(font.vertices[t + 2], font.vertices[t]);
        D3DXVECTOR3 n;
        plat::D3DXVec3Cross(&n, &ab, &ac);
        // A negative z means the triangle faces back towards the camera. Only the sign matters, so
        // the cross product is not normalized.
        EXPECT_LT(n.z, 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace
