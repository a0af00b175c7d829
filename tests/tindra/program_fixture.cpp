// The program tests' fixture: a fresh program state and working folder, blank
// atlases, held keys, and the readers of the sprites a frame drew.
#include "program_fixture.h"

#include <cmath>
#include <cstring>

#include "graphics.h"
#include "key_flags.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "platform/input.h"
#include "scenes.h"
#include "sprite_table.h"

namespace hl = plat::headless;

// The headless platform is reset before anything else here, since the device and atlases are built
// on top of it. A failed device ASSERT returns at once, leaving the atlases uncreated; TearDown
// still runs.
void ProgramTest::SetUp() {
    hl::Reset();
    folder_ = std::make_unique<WorkFolder>();
    g_Scene = SCENE_LOAD;
    g_SceneFrames = 0;
    g_Player = PlayerState{};
    g_Rope = Rope{};
    g_ReplayFlag = 0;
    std::memset(&g_ReplayBlock, 0, sizeof g_ReplayBlock);
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    ASSERT_TRUE(plat::Succeeded(InitGraphicsDevice(nullptr)));
    CreateTextFont();
    // Blank atlases: every row of the sprite table draws, in its place.
    g_pTexMain = new plat::Texture(512, 512);
    // The 512 size matters: Drawn2D and Drawn3D multiply texture coordinates by 512 to get texels
    // back.
    g_pTexDigits = new plat::Texture(512, 512);
    g_pTexEnding = new plat::Texture(512, 512);
    g_pThemeLook = ApplyThemeLook;
    // Drops whatever setup recorded, so a test that reads the draws before its first frame finds
    // none.
    hl::ClearCalls3D();
}

void ProgramTest::TearDown() {
    tindra_sim::StopDrawing();
    std::memset(g_InputFlags, 0, sizeof g_InputFlags);
    folder_.reset();
    hl::Reset();
}

// Replaces the held set rather than adding to it; an empty list lets go of everything.
void ProgramTest::Hold(std::initializer_list<std::uint8_t> keys) {
    hl::ReleaseAllKeys();
    for (const std::uint8_t k : keys) hl::SetKey(k, true, false);
}

// Unpacks one byte into held keys: 0x12 holds up (0x10) and space (0x02). Bit 0x40 has no entry
// and is ignored.
void ProgramTest::HoldRunByte(std::uint8_t bits) {
    struct Bit {
        std::uint8_t mask, vk;
    };
    constexpr Bit kBits[] = {
        {0x80, plat::VK_RETURN}, {0x20, plat::VK_LEFT},  {0x10, plat::VK_UP}, {0x08, plat::VK_RIGHT},
        {0x04, plat::VK_DOWN},   {0x02, plat::VK_SPACE}, {0x01, 'X'}};
    hl::ReleaseAllKeys();
    for (const Bit& b : kBits)
        if (bits & b.mask) hl::SetKey(b.vk, true, false);
}

// Clearing first means the Drawn readers see the latest frame only.
void ProgramTest::Frame() {
    hl::ClearCalls3D();
    GameFrame();
}

void ProgramTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// The condition is tested after each frame, so one that already holds still costs a frame and
// returns 1. The result is -1 if n frames pass without it.
int ProgramTest::FramesUntil(const std::function<bool()>& done, int n) {
    for (int i = 1; i <= n; ++i) {
        Frame();
        if (done()) return i;
    }
    return -1;
}

void ProgramTest::LoadToSelect() {
    ASSERT_GT(FramesUntil([] { return g_Scene == SCENE_SELECT; }, 200), 0);
    // One more frame, so that the recorded calls come from a frame that began in SCENE_SELECT.
    Frame();
}

namespace {

float Read(const hl::Record3D& r, std::size_t vertex, std::size_t offset) {
    float v;
    // Copied bytewise because the vertex data is raw bytes; offset counts bytes within the vertex.
    std::memcpy(&v, r.vertices.data() + vertex * r.stride + offset, sizeof v);
    return v;
}

// The row of the sprite table cut from this texel rectangle (0 for none).
int SpriteAt(float left, float top, float width, float height) {
    // Half a texel of slack absorbs the rounding of coordinates scaled to 0..1 and back.
    auto near = [](float a, int b) { return std::fabs(a - static_cast<float>(b)) < 0.5f; };
    for (const SpriteRect& r : kSpriteRects)
        if (near(left, r.left) && near(top, r.top) && near(width, r.width) && near(height, r.height)) return r.id;
    return 0;
}

}  // namespace

// Reads pretransformed quads in draw order, six vertices each, by their bounding box. Mirrored
// corners therefore look the same as plain ones. A quad with u from 0.125 to 0.25 covers 64
// texels; drawn 32 pixels wide, its scale is 0.5.
std::vector<DrawnSprite> Drawn2D() {
    std::vector<DrawnSprite> out;
    for (const hl::Record3D& r : hl::Calls3D()) {
        if (r.kind != hl::Call3D::DrawPrimitiveUP || (r.fvf & plat::D3DFVF_POSITION_MASK) != plat::D3DFVF_XYZRHW)
            continue;
        const std::size_t n = hl::RecordedVertexCount(r);
        for (std::size_t q = 0; q + 6 <= n; q += 6) {
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
            for (std::size_t k = q; k < q + 6; ++k) {
                const float x = Read(r, k, 0), y = Read(r, k, 4), u = Read(r, k, 20) * 512, v = Read(r, k, 24) * 512;
                x0 = std::fmin(x0, x), x1 = std::fmax(x1, x), y0 = std::fmin(y0, y), y1 = std::fmax(y1, y);
                u0 = std::fmin(u0, u), u1 = std::fmax(u1, u), v0 = std::fmin(v0, v), v1 = std::fmax(v1, v);
            }
            // The sprite object moves its corners by less than a pixel so
            // that pixel centres fall on whole numbers.
            out.push_back(
                {SpriteAt(u0, v0, u1 - u0, v1 - v0), std::round(x0), std::round(y0), 0.0f, (x1 - x0) / (u1 - u0)});
        }
    }
    return out;
}

std::vector<DrawnSprite> Drawn3D() {
    std::vector<DrawnSprite> out;
    plat::D3DXMATRIX world;
    for (const hl::Record3D& r : hl::Calls3D()) {
        // A draw uses the last world matrix set before it, so the calls must be walked in order.
        if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_WORLD) world = r.matrix;
        if (r.kind != hl::Call3D::DrawPrimitiveUP || r.fvf != SPRITE_FVF) continue;
        // Corner 1 holds the top-left texel, corner 3 the bottom-right.
        const float u0 = Read(r, 1, 16) * 512, v0 = Read(r, 1, 20) * 512;
        const float u1 = Read(r, 3, 16) * 512, v1 = Read(r, 3, 20) * 512;
        // The length of the first matrix row is the scale even when the sprite is turned: a row of
        // (0, 2) gives 2.
        const float scale = std::sqrt(world.m[0][0] * world.m[0][0] + world.m[0][1] * world.m[0][1]);
        out.push_back({SpriteAt(u0, v0, u1 - u0, v1 - v0), world.m[3][0], world.m[3][1], world.m[3][2], scale});
    }
    return out;
}

// Keeps the draw order; id 0 selects the quads that matched no table row.
std::vector<DrawnSprite> Only(const std::vector<DrawnSprite>& drawn, int id) {
    std::vector<DrawnSprite> out;
    for (const DrawnSprite& s : drawn)
        if (s.id == id) out.push_back(s);
    return out;
}

std::vector<DrawnText> DrawnTexts() {
    std::vector<DrawnText> out;
    for (const hl::Record3D& r : hl::Calls3D())
        if (r.kind == hl::Call3D::DrawText) out.push_back({r.text, r.f[0], r.f[1], r.f[2], r.f[3]});
    return out;
}
