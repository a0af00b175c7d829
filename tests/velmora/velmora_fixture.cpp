// The velmora tests' fixture: a fresh game in a scratch working folder, key
// helpers, and readers of the recorded draws.
#include "velmora_fixture.h"

#include <unistd.h>

#include <cstring>

#include "state_hash.h"

namespace hl = plat::headless;

// A fatal assertion here only returns from SetUp. googletest then skips the test body but still
// runs TearDown, which therefore copes with a missing device.
void VelmoraTest::SetUp() {
    hl::Reset();
    ResetShellGlobals();
    oldDir_ = std::filesystem::current_path();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterized tests have names like "Name/0"; the slash would split the folder name in two,
    // so it becomes "Name_0".
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes that run side by side out of each other's folders.
    scratch_ = std::filesystem::temp_directory_path() / ("velmora_test_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    std::filesystem::current_path(scratch_);

    g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    ASSERT_NE(g_pD3D, nullptr);
    plat::D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 640;
    pp.BackBufferHeight = 480;
    pp.Windowed = true;
    pp.EnableAutoDepthStencil = true;
    pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
    ASSERT_EQ(g_pD3D->CreateDevice(plat::D3DADAPTER_DEFAULT, plat::D3DDEVTYPE_HAL, nullptr,
                                   plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &g_pd3dDevice),
              plat::S_OK);
    ClearGame();
    // Seeded before InitGame so that anything drawn from this generator, there or later in the
    // test, repeats from run to run.
    plat::srand(1);
    InitGame();
    SetupLightsAndCamera();
    // Drops what setup itself recorded, so the draw readers report only what the test draws.
    hl::ClearCalls3D();
}

void VelmoraTest::TearDown() {
    // The game is cleared while the device still exists; the device goes before the Direct3D
    // object that made it.
    ClearGame();
    if (g_pd3dDevice) g_pd3dDevice->Release();
    if (g_pD3D) g_pD3D->Release();
    g_pd3dDevice = nullptr;
    g_pD3D = nullptr;
    hl::Reset();
    // Leave the scratch folder before deleting it, or the next test's current_path() would ask for
    // a folder that is gone.
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(scratch_);
}

void VelmoraTest::Hold(std::initializer_list<std::uint8_t> keys) {
    hl::ReleaseAllKeys();
    for (const std::uint8_t k : keys) hl::SetKey(k, true, false);
}

void VelmoraTest::Steer(std::initializer_list<std::uint8_t> keys) {
    Hold(keys);
    PollInput();
    SteerPlayer();
}

void VelmoraTest::StartPlay() {
    g_Game.state = STATE_PLAY;
    g_Game.frame = 0;
}

// Each point after the first ends the segment begun at the point before, then adds its own node
// and a new segment. Three points thus make three nodes and three segments, of which the last is
// dropped, leaving two live.
void VelmoraTest::LayString(std::initializer_list<std::pair<float, float>> points, int colour) {
    Game& g = g_Game;
    g.colour = colour;
    bool first = true;
    for (const auto& [x, y] : points) {
        if (!first) {
            StringSegment& s = g.segments[g.currentSegment];
            // Must come before AddNodeAndSegment, after which currentSegment refers to the new
            // segment.
            s.end = Vec3(x, y, -1.0f);
            UpdateSegmentBox(s);
        }
        g.position = Vec3(x, y, -1.0f);
        AddNodeAndSegment(x, y);
        first = false;
    }
    // The last node's fresh segment is not part of the string.
    g.segments[g.currentSegment].state = 0;
    g.nodes[g.newestNode].outgoing = 0;
    // Zero stands for none in these indices.
    g.currentSegment = 0;
    g.previousSegment = 0;
    g.newestNode = 0;
    g.framesSinceTurn = 100;
}

// Looks before each update, so nothing runs if no segment has a state of 2 or more; after n
// updates it returns whatever the states are.
void VelmoraTest::SettleEffects(int n) {
    for (int i = 0; i < n; ++i) {
        bool shrinking = false;
        for (const StringSegment& s : g_Game.segments) shrinking = shrinking || s.state >= 2;
        if (!shrinking) return;
        UpdateEffects();
    }
}

int VelmoraTest::ActivePopups(const char* text) {
    int n = 0;
    for (const TextPopup& p : g_Game.popups)
        if (p.active && std::strcmp(p.text, text) == 0) ++n;
    return n;
}

int VelmoraTest::ActiveNodes() {
    int n = 0;
    for (const StringNode& node : g_Game.nodes) n += node.active ? 1 : 0;
    return n;
}

namespace {

// Walks the recorded calls, keeping the world matrix and the bound buffer's
// length, and hands each draw of a buffer of the given length to f.
template <class F>
void ForEachDraw(std::uint32_t bufferLength, F f) {
    // Both values are rebuilt from the recording alone, so a transform or stream set before the
    // last ClearCalls3D is not seen here.
    D3DXMATRIX world;
    std::uint32_t stream = 0;
    for (const hl::Record3D& r : hl::Calls3D()) {
        if (r.kind == hl::Call3D::SetTransform && r.a == plat::D3DTS_WORLD) world = r.matrix;
        if (r.kind == hl::Call3D::SetStreamSource) stream = r.d;
        // Buffers are told apart by byte length only, so another buffer of equal length matches
        // too.
        if (r.kind == hl::Call3D::DrawPrimitive && stream == bufferLength) f(r, world);
    }
}

}  // namespace

std::vector<DrawnGlyph> VelmoraTest::DrawnGlyphs() {
    const GlyphModel& m = g_Game.glyphModel;
    std::vector<DrawnGlyph> out;
    ForEachDraw(static_cast<std::uint32_t>(m.vertexCount) * 28u, [&](const hl::Record3D& r, const D3DXMATRIX& w) {
        // The glyphs share one buffer, and a draw's start vertex tells which one it is. Glyphs
        // without triangles are passed over, as they could share a start vertex with a drawn one.
        for (int g = 0; g < m.glyphCount; ++g)
            if (m.triangleCount[g] > 0 && static_cast<std::uint32_t>(m.firstVertex[g]) == r.b) {
                // Row 3 of a Direct3D matrix holds the translation; m[0][0] is the x scale as long
                // as the matrix does not rotate.
                out.push_back(DrawnGlyph{g, w.m[3][0], w.m[3][1], w.m[3][2], w.m[0][0]});
                break;
            }
    });
    return out;
}

std::vector<ModelDraw> VelmoraTest::DrawsOf(const PolygonModel& model) {
    std::vector<ModelDraw> out;
    // The buffer holds every frame's vertices at 28 bytes each: 100 vertices in 4 frames make
    // 11200 bytes.
    ForEachDraw(static_cast<std::uint32_t>(model.vertexCount * model.frameCount) * 28u,
                [&](const hl::Record3D& r, const D3DXMATRIX& w) {
                    out.push_back(ModelDraw{r.b, w.m[3][0], w.m[3][1], w.m[3][2], w.m[0][0]});
                });
    return out;
}

std::vector<ModelDraw> VelmoraTest::DrawsOfCubes() {
    std::vector<ModelDraw> out;
    // A cube is 12 triangles, so 36 vertices and 1008 bytes.
    ForEachDraw(36u * 28u, [&](const hl::Record3D& r, const D3DXMATRIX& w) {
        out.push_back(ModelDraw{r.b, w.m[3][0], w.m[3][1], w.m[3][2], w.m[0][0]});
    });
    return out;
}

// Glyph numbers index the table in draw order: 0 is '0', 10 is 'A', 36 is '!' and 39 is '*'.
// Spaces have no entry, so words run together.
std::string VelmoraTest::TextOf(const std::vector<DrawnGlyph>& glyphs) {
    static const char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!.:*";
    std::string s;
    for (const DrawnGlyph& g : glyphs) s += kChars[g.glyph];
    return s;
}

std::uint64_t HashGameState() {
    Fnv f;
    // Only the GameValues part is hashed; a change elsewhere in g_Game leaves the result the same.
    f.Add(static_cast<const GameValues&>(g_Game));
    return f.h;
}
