// The game's models: seven flat polygon shapes in colour frames, the four node
// cubes and the block-letter font.
#include <cmath>
#include <initializer_list>

#include "game.h"

namespace {

// Builds the shapes that the drawing code places: DefineModels, called from InitGame, fills the
// points and frame colours of each model and then calls Build. The polygons lie flat at z 0 around
// the origin, so callers can scale and turn them in place. A polygon's frame changes only its
// colour, and callers pass string and panel colours straight in as frame numbers, so the order of
// each colour list matters.
struct Point2 {
    float x, y;
};

// primitiveCount must fit both the type and the points: two triangles take six points as a list
// but four as a strip.
void DefinePolygon(PolygonModel& model, plat::D3DPRIMITIVETYPE type, int primitiveCount,
                   std::initializer_list<Point2> points, std::initializer_list<plat::D3DCOLOR> colours) {
    model.SetSize(static_cast<int>(points.size()), static_cast<int>(colours.size()), type, primitiveCount);
    int i = 0;
    for (const Point2& p : points) {
        model.positions[i][0] = p.x;
        model.positions[i][1] = p.y;
        model.positions[i][2] = 0.0f;
        ++i;
    }
    int f = 0;
    for (const plat::D3DCOLOR c : colours) model.frameColors[f++] = c;
    model.Build();
}

// Frames of the arrow, the segments and the cut sign follow the string colours: 1 red, 2 black, 3 white.
constexpr plat::D3DCOLOR kRed = 0xffff0000u, kBlack = 0xff000000u, kWhite = 0xffffffffu;

void DefineStar(PolygonModel& model) {
    model.SetSize(12, 2, plat::D3DPT_TRIANGLEFAN, 10);
    model.positions[0][0] = 0.0f;
    model.positions[0][1] = 0.0f;
    model.positions[0][2] = 0.0f;
    for (int k = 1; k <= 11; ++k) {
        const int rim = k == 11 ? 1 : k;  // the fan closes on its first rim point
        const float radius = rim % 2 == 1 ? 1.0f : 0.5f;
        // The points run clockwise as the camera sees them, odd ones at radius 1 and even ones at
        // 0.5. Point 2 is at -72 degrees, about (0.15, -0.48).
        const float angle = static_cast<float>(-36 * rim) * 3.14159265f / 180.0f;
        model.positions[k][0] = radius * std::cos(angle);
        model.positions[k][1] = radius * std::sin(angle);
        model.positions[k][2] = 0.0f;
    }
    model.frameColors[0] = 0xff104470u;
    model.frameColors[1] = 0xff106050u;
    model.Build();
}

}  // namespace

void DefineModels() {
    Game& g = g_Game;
    // The first triangle is the head with its tip up, the second the narrow tail, so the unturned
    // arrow points up, as DrawArrow's angles expect.
    DefinePolygon(g.arrowModel, plat::D3DPT_TRIANGLELIST, 2,
                  {{0.0f, 0.161653f},
                   {0.14f, -0.080827f},
                   {-0.14f, -0.080827f},
                   {0.0f, -0.35f},
                   {-0.07f, -0.080827f},
                   {0.07f, -0.080827f}},
                  {kBlack, kRed, kBlack, kWhite});
    // DrawCell uses frames 0 and 4 as the two floor shades and 1 to 3 as the panel colours.
    DefinePolygon(g.floorTileModel, plat::D3DPT_TRIANGLESTRIP, 2,
                  {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}},
                  {0x80104470u, 0xffa00000u, 0xff202020u, 0xffc0c0c0u, 0x80106050u});
    DefinePolygon(
        g.cutStarModel, plat::D3DPT_LINELIST, 3,
        {{0.0f, 0.14f}, {0.0f, -0.14f}, {0.1211f, 0.07f}, {-0.1211f, -0.07f}, {0.1211f, -0.07f}, {-0.1211f, 0.07f}},
        {kBlack, kRed, kBlack, kWhite});
    DefinePolygon(g.shardModel, plat::D3DPT_TRIANGLELIST, 1, {{0.0f, 0.4f}, {0.346f, -0.2f}, {-0.346f, 0.2f}},
                  {0x80106070u, 0xffa00000u, 0xff202020u, 0xffc0c0c0u});
    DefinePolygon(g.segmentQuadModel, plat::D3DPT_TRIANGLESTRIP, 2,
                  {{-0.02f, 0.02f}, {0.02f, 0.02f}, {-0.02f, -0.02f}, {0.02f, -0.02f}}, {kBlack, kRed, kBlack, kWhite});
    // Frames 5 and 6, yellow and blue, are for the blinking dot that DrawArrow puts on the arrow.
    DefinePolygon(g.blinkTileModel, plat::D3DPT_TRIANGLESTRIP, 2,
                  {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}},
                  {0x80104470u, 0xffa00000u, 0xff202020u, 0xffc0c0c0u, 0x80106050u, 0xffffff00u, 0xff0000ffu});
    DefineStar(g.starModel);

    static const int cubeColours[4] = {6, 2, 8, 7};  // yellow, red, black, white
    for (int i = 0; i < 4; ++i) {
        g.nodeCubes[i].Create(1, 1, 1, cubeColours[i], 0.2f);
        g.nodeCubes[i].SetRow(0, 0, "x");
        g.nodeCubes[i].Build();
    }

    g.glyphModel.Create(7, 7, 40, 1, 0.1f);
    for (int glyph = 0; glyph < 40; ++glyph)
        for (int line = 0; line < 7; ++line) g.glyphModel.SetRow(glyph, 6 - line, g_FontRows[glyph][line]);
    g.glyphModel.Build();
}
