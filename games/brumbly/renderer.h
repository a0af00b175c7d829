// brumbly's drawing layer: one object that owns the 3D device (full screen,
// 800 x 600), the two texture sheets, the sprite table cut from them in
// 16-pixel cells, a sprite object that draws one sprite at a time with
// rotation, scale and colour, a batch of up to 20,000 pre-transformed
// coloured vertices flushed as triangles or lines, the glyph slots of the
// block-letter text, and a one-line text font. Every drawing routine of the
// game reaches it through g_pRenderer.
#pragma once

#include <cstdint>

#include "platform/core.h"
#include "platform/video3d.h"
#include "platform/video3d_font.h"
#include "platform/video3d_sprite.h"
#include "screen_vertex.h"
#include "vector_math.h"

constexpr int SPRITE_COUNT = 1000;
constexpr int BATCH_VERTICES = 20000;
constexpr int GLYPH_SLOTS = 100;
constexpr std::uint32_t SCREEN_VERTEX_FVF = plat::D3DFVF_XYZRHW | plat::D3DFVF_DIFFUSE;  // 0x44
constexpr plat::D3DCOLOR CLEAR_COLOUR = 0xFF739634;
constexpr plat::D3DCOLOR COLOUR_KEY = 0xFF00FF00;  // opaque pure green: transparent

// One sprite: where it lies in its sheet and the point of it that lands on
// the drawing position (rotation and scale turn about that point).
struct SpriteRow {
    int id;
    plat::Texture* texture;
    plat::Rect source;  // texels: left, top, right, bottom
    plat::D3DXVECTOR3 centre;
};

// A block letter: 8 x 8 cells (7 x 7 used), two triangles per filled cell.
struct Glyph {
    Vec3 vertices[8][8][6];  // [column][row][vertex]
    int triangleCount[8][8];
};

// The one-line text font and its own sprite object.
class FontLine {
public:
    // No result: a failure leaves both pointers null.
    void Create(plat::Device* device, int height, int weight, const char* face);
    void DrawText(const char* text, plat::Rect* rect, plat::D3DCOLOR colour);

    plat::Font* m_pFont = nullptr;
    plat::Sprite* m_pSprite = nullptr;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates the device and everything it draws with; 0 or more on success.
    plat::HResult Init(plat::Window* window, bool windowed, int width, int height);
    // Clear, begin the scene, blend states; the BeginScene result. The frame
    // draws nothing and does not end when it is negative.
    plat::HResult BeginFrame();
    // End the scene and present; a failed present resets the device.
    plat::HResult EndFrame();
    void ReleaseAll();

    // Sprite ids are 0..999; others are ignored by both calls.
    void DefineSprite(int id, int cellX, int cellY, int cellW, int cellH, float centreX, float centreY, int texture);
    void DrawSprite(int id, int x, int y, float angle);
    // Scaled about the sprite's centre, then turned, then moved (the move is
    // not scaled); the colour multiplies the texels.
    void DrawSpriteEx(int id, int x, int y, float angle, float scaleX, float scaleY, int red, int green, int blue,
                      int alpha);

    // The vertex batch: shared, so each user clears it before filling it.
    void ClearVertices();
    // Dropped once the batch holds 20,000 vertices.
    void AddVertex(float x, float y, float z, std::uint32_t colour);
    // The batch as a triangle list of count / 3 triangles; nothing when empty.
    void FlushTriangles();
    // The batch (even when empty) as primitiveCount primitives of the type.
    plat::HResult FlushPrimitives(plat::D3DPRIMITIVETYPE type, int primitiveCount);

    void DrawTextLine(int x, int y, const char* text);

    plat::Direct3D* m_pD3D;
    plat::Device* m_pDevice;
    plat::D3DPRESENT_PARAMETERS m_PresentParams;
    plat::Texture* m_pTextures[3];  // 0 "data/tex2.bmp", 1 "data/tex1.bmp"; 2 never loaded
    plat::VertexBuffer* m_pVertexBuffer;
    ScreenVertex m_Vertices[BATCH_VERTICES];
    int m_VertexCount;
    plat::Sprite* m_pSprite;
    SpriteRow m_Sprites[SPRITE_COUNT];
    Glyph m_Glyphs[GLYPH_SLOTS];
    FontLine* m_pFontLine;
    plat::D3DVIEWPORT9 m_Viewport;
    int m_Width, m_Height;

private:
    plat::HResult CheckCaps();
    plat::HResult CreateDevice(plat::Window* window);
};

extern Renderer* g_pRenderer;
