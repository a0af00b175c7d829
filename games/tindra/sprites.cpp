// The sprite table and the cube models, and drawing from them: quads in the
// world, rectangles in screen pixels, text and numbers.
#include "graphics.h"
#include "sprite_table.h"

SpriteQuad g_SpriteQuads[SPRITE_COUNT];
CubeModel g_CubeModels[CUBE_MODELS];

namespace {

constexpr float ATLAS_SIZE = 512.0f;  // every atlas is addressed as 512 x 512
constexpr float CUBE_HALF = 32.5f;    // a 65-unit cube: neighbours overlap by one unit
constexpr float DIGIT_STEP = 44.0f;
constexpr int DIGIT_SPRITE = 140;

plat::Texture* AtlasTexture(SpriteAtlas atlas) {
    switch (atlas) {
        case ATLAS_MAIN: return g_pTexMain;
        case ATLAS_DIGITS: return g_pTexDigits;
        default: return g_pTexEnding;
    }
}

}  // namespace

void DefineSpriteQuad(int id, float w, float h, float left, float top, float px, float py, plat::Texture* texture) {
    SpriteQuad& q = g_SpriteQuads[id];
    const float uLeft = left / ATLAS_SIZE, uRight = (left + w) / ATLAS_SIZE;
    const float vTop = top / ATLAS_SIZE, vBottom = (top + h) / ATLAS_SIZE;
    // y points up in the quad and v down in the texture, so the picture stands upright.
    q.vertices[0] = {-px, -py, 0.0f, 0xFFFFFFFF, uLeft, vBottom};
    q.vertices[1] = {-px, h - py, 0.0f, 0xFFFFFFFF, uLeft, vTop};
    q.vertices[2] = {w - px, h - py, 0.0f, 0xFFFFFFFF, uRight, vTop};
    q.vertices[3] = {w - px, -py, 0.0f, 0xFFFFFFFF, uRight, vBottom};
    q.source[0] = static_cast<int>(left);
    q.source[1] = static_cast<int>(top);
    q.source[2] = static_cast<int>(left + w);
    q.source[3] = static_cast<int>(top + h);
    q.pivotX = px;
    q.pivotY = py;
    q.texture = texture;
}

void DefineCube(int index, float left, float top, plat::Texture* texture) {
    struct Face {
        float nx, ny, nz;
        float corners[4][3];
    };
    constexpr float s = CUBE_HALF;
    // Each face's corners run clockwise as seen from outside the cube.
    const Face faces[CUBE_FACES] = {
        {0, 1, 0, {{-s, s, -s}, {-s, s, s}, {s, s, s}, {s, s, -s}}},       // top
        {-1, 0, 0, {{-s, -s, s}, {-s, s, s}, {-s, s, -s}, {-s, -s, -s}}},  // left
        {0, 0, -1, {{-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, -s, -s}}},  // front, towards the camera
        {1, 0, 0, {{s, -s, -s}, {s, s, -s}, {s, s, s}, {s, -s, s}}},       // right
        {0, -1, 0, {{s, -s, -s}, {s, -s, s}, {-s, -s, s}, {-s, -s, -s}}},  // bottom
    };
    const float uLeft = left / ATLAS_SIZE, uRight = (left + 62.0f) / ATLAS_SIZE;
    const float vTop = top / ATLAS_SIZE, vBottom = (top + 62.0f) / ATLAS_SIZE;
    const float uv[4][2] = {{uLeft, vBottom}, {uLeft, vTop}, {uRight, vTop}, {uRight, vBottom}};
    CubeModel& m = g_CubeModels[index];
    m.texture = texture;
    for (int f = 0; f < CUBE_FACES; ++f)
        for (int k = 0; k < 4; ++k) {
            const Face& face = faces[f];
            m.vertices[f * 4 + k] = {face.corners[k][0],
                                     face.corners[k][1],
                                     face.corners[k][2],
                                     face.nx,
                                     face.ny,
                                     face.nz,
                                     uv[k][0],
                                     uv[k][1]};
        }
}

void DefineSprites() {
    for (int m = 0; m < 4; ++m)
        DefineCube(m, static_cast<float>(kCubeSquares[m].left), static_cast<float>(kCubeSquares[m].top), g_pTexMain);
    for (const SpriteRect& r : kSpriteRects)
        DefineSpriteQuad(r.id, static_cast<float>(r.width), static_cast<float>(r.height), static_cast<float>(r.left),
                         static_cast<float>(r.top), static_cast<float>(r.pivotX), static_cast<float>(r.pivotY),
                         AtlasTexture(r.atlas));
}

void DrawSprite3D(int id, float x, float y, float z, float sx, float sy, float angle) {
    using namespace plat;
    const SpriteQuad& q = g_SpriteQuads[id];
    g_pd3dDevice->SetFVF(SPRITE_FVF);
    g_pd3dDevice->SetTexture(0, q.texture);
    D3DXMATRIX rotation, scaling, translation, world;
    D3DXMatrixRotationZ(&rotation, angle);
    D3DXMatrixScaling(&scaling, sx, sy, 1.0f);
    D3DXMatrixTranslation(&translation, x, y, z);
    D3DXMatrixMultiply(&world, &rotation, &scaling);
    D3DXMatrixMultiply(&world, &world, &translation);
    g_pd3dDevice->SetTransform(D3DTS_WORLD, &world);
    g_pd3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, q.vertices, sizeof(SpriteVertex));
}

void DrawSprite2D(int id, float x, float y, float sx, float sy) {
    const SpriteQuad& q = g_SpriteQuads[id];
    const plat::Rect source{q.source[0], q.source[1], q.source[2], q.source[3]};
    const plat::D3DXVECTOR2 scaling(sx, sy);
    // The translation is not scaled: a scaled picture grows right and down
    // from its unscaled top-left corner.
    const plat::D3DXVECTOR2 translation(x - q.pivotX, y - q.pivotY);
    g_pSprite->Draw(q.texture, &source, &scaling, nullptr, 0.0f, &translation, 0xFFFFFFFF);
}

void DrawTextCentred(float x, float y, const char* text, plat::D3DCOLOR colour, int length) {
    // Mended: KEPT-AND-MENDED.md [tindra-no-font-no-text]
    // Without its font face the font was never made: nothing is drawn.
    if (g_pFont == nullptr) return;
    // Mended: KEPT-AND-MENDED.md [tindra-text-rectangle]
    constexpr float FONT_HEIGHT = 20.0f;
    const plat::Rect rect{static_cast<int>(x - 8 * length), static_cast<int>(y), static_cast<int>(x + 8 * length),
                          static_cast<int>(y + FONT_HEIGHT)};
    g_pFont->Begin();
    g_pFont->DrawTextA(text, -1, &rect, 0, colour);
    g_pFont->End();
}

void DrawNumberSprites(int value, int maxDigits, float x, float y, float sx, float sy) {
    const float step = DIGIT_STEP * sx;
    DrawSprite2D(DIGIT_SPRITE + value % 10, x, y, sx, sy);
    int drawn = 1;
    for (int rest = value / 10; drawn < maxDigits && rest > 0; rest /= 10, ++drawn) {
        x -= step;
        DrawSprite2D(DIGIT_SPRITE + rest % 10, x, y, sx, sy);
    }
}
