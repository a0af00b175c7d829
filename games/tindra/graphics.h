// tindra's drawing layer on the 3D device: the device for the 640 x 480
// window with its fixed states, light, material and fog, the three texture
// atlases, the sprite object and the text font, the table of 1000 sprites cut
// from the atlases (drawn as quads in the world or in screen pixels), the
// block cubes, numbers in digit sprites, and the sky's mesh object.
//
// Every drawing function expects to run between BeginScene and EndScene.
#pragma once

#include <cstdint>

#include "platform/video3d.h"
#include "platform/video3d_font.h"
#include "platform/video3d_mesh.h"
#include "platform/video3d_sprite.h"

// A corner of a sprite's quad (format 0x142): position, colour, texture.
struct SpriteVertex {
    float x, y, z;
    std::uint32_t diffuse;
    float u, v;
};
constexpr std::uint32_t SPRITE_FVF = plat::D3DFVF_XYZ | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX1;

// One row of the sprite table: the quad in texels (y up) for a triangle fan,
// the atlas rectangle for the screen, and the hot spot.
struct SpriteQuad {
    plat::Texture* texture;  // not owned
    SpriteVertex vertices[4];
    int source[4];  // left, top, right, bottom
    float pivotX, pivotY;
};

// A corner of a block cube's face (format 0x112): position, normal, texture.
struct CubeVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
constexpr std::uint32_t CUBE_FVF = plat::D3DFVF_XYZ | plat::D3DFVF_NORMAL | plat::D3DFVF_TEX1;

// Five faces (top, left, front, right, bottom) of four corners each.
struct CubeModel {
    plat::Texture* texture;  // not owned
    CubeVertex vertices[20];
};
constexpr int CUBE_FACES = 5;
enum CubeFace : int { FACE_TOP = 0, FACE_LEFT = 1, FACE_FRONT = 2, FACE_RIGHT = 3, FACE_BOTTOM = 4 };

// A mesh from an .x file with a material and a texture per subset.
class MeshObject {
public:
    MeshObject() = default;
    ~MeshObject();
    MeshObject(const MeshObject&) = delete;
    MeshObject& operator=(const MeshObject&) = delete;
    // E_FAIL when the file cannot be loaded; otherwise the result of the last
    // texture load tried.
    plat::HResult Load(plat::Device* device, const char* fileName);
    // Every subset with its material and texture; the texture stage is
    // emptied at the end and the last subset's material stays set.
    void Draw(plat::Device* device);

    plat::Mesh* mesh = nullptr;
    plat::D3DMATERIAL9* materials = nullptr;
    plat::Texture** textures = nullptr;
    unsigned int materialCount = 0;
    plat::Buffer* adjacency = nullptr;
};

constexpr int SPRITE_COUNT = 1000;
constexpr int CUBE_MODELS = 5;
constexpr plat::D3DCOLOR COLOUR_KEY = 0xFF00FF00;  // pure green: transparent in the atlases

extern plat::Direct3D* g_pD3D;
extern plat::Device* g_pd3dDevice;
extern plat::D3DPRESENT_PARAMETERS g_d3dpp;
extern plat::Sprite* g_pSprite;
extern plat::GdiFont* g_hFont;
extern plat::Font* g_pFont;
extern plat::Texture* g_pTexMain;    // "data/tex1.bmp"
extern plat::Texture* g_pTexDigits;  // "data/numtex.bmp"
extern plat::Texture* g_pTexEnding;  // "data/endtex.bmp"
extern MeshObject* g_pSkyMesh;
extern SpriteQuad g_SpriteQuads[SPRITE_COUNT];
extern CubeModel g_CubeModels[CUBE_MODELS];

// ---------------------------------------------------------------- set-up (graphics.cpp)
// The whole set-up in its order, the device made for `window`; S_OK, or
// E_FAIL at the first failure (a message box only when no device could be made).
plat::HResult InitGraphics(plat::Window* window);
// Releases whatever exists; safe after a partial set-up.
void ReleaseGraphics();
// The first part of the set-up: the device, its states, light and material,
// and the sprite object. The headless tools draw with this and the font.
plat::HResult InitGraphicsDevice(plat::Window* window);
void CreateTextFont();

// ---------------------------------------------------------------- the themes' look (theme_look.cpp)
// The look of a theme: its sky and its fog colour (the world sets the rest).
// InitGraphics hands it to the world as g_pThemeLook.
void ApplyThemeLook(int theme);

// ---------------------------------------------------------------- the sprite table (sprites.cpp)
void DefineSpriteQuad(int id, float width, float height, float left, float top, float pivotX, float pivotY,
                      plat::Texture* texture);
// Faces from the 62 x 62 texel square at (left, top).
void DefineCube(int index, float left, float top, plat::Texture* texture);
// Every sprite and cubes 0..3 (cube 4 stays empty).
void DefineSprites();
void DrawSprite3D(int id, float x, float y, float z, float scaleX, float scaleY, float angle);
void DrawSprite2D(int id, float x, float y, float scaleX, float scaleY);
// One line of text across a rectangle 16 pixels per character wide, centred
// on x, from y down by the font's 20 pixels.
void DrawTextCentred(float x, float y, const char* text, plat::D3DCOLOR colour, int length);
// A number right-aligned on x in digit sprites, at most maxDigits of its lowest digits.
void DrawNumberSprites(int value, int maxDigits, float x, float y, float scaleX, float scaleY);
