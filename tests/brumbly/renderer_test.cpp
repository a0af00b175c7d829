// The renderer on the recording device: set-up order and each failure, the
// frame, the vertex batch and its limit, sprites and their transforms.
#include <cmath>

#include "renderer_fixture.h"

using plat::headless::Call3D;

namespace {

// Init is called directly because InitRenderer clears the recorded calls, and this test reads
// exactly those.
TEST_F(RendererTest, SetUpInOrder) {
    ASSERT_GE(g_pRenderer->Init(window_, false, 800, 600), 0);
    std::vector<Call3D> kinds;
    for (const auto& r : plat::headless::Calls3D()) kinds.push_back(r.kind);
    // The first four places and the last are pinned, so five calls are the least that keep them
    // apart. What is recorded between the viewport and the vertex buffer is left open, and a new
    // call there does not break the test. As an ASSERT it also stops the test before the indexing
    // below could run past the end.
    ASSERT_GE(kinds.size(), 5u);
    EXPECT_EQ(kinds[0], Call3D::Direct3DCreate);
    EXPECT_EQ(kinds[1], Call3D::GetDeviceCaps);
    EXPECT_EQ(kinds[2], Call3D::CreateDevice);
    EXPECT_EQ(kinds[3], Call3D::SetViewport);
    EXPECT_EQ(kinds.back(), Call3D::CreateVertexBuffer);

    const auto device = Calls(Call3D::CreateDevice);
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].a, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_EQ(device[0].b, 800u);
    EXPECT_EQ(device[0].c, 600u);
    EXPECT_EQ(device[0].d, 0u);  // full screen
    // Colour and depth are both 16-bit formats, and the depth buffer is made by the device itself.
    EXPECT_EQ(g_pRenderer->m_PresentParams.BackBufferFormat, plat::D3DFMT_R5G6B5);
    EXPECT_EQ(g_pRenderer->m_PresentParams.AutoDepthStencilFormat, plat::D3DFMT_D16);
    EXPECT_TRUE(g_pRenderer->m_PresentParams.EnableAutoDepthStencil);

    const auto viewport = Calls(Call3D::SetViewport);
    ASSERT_EQ(viewport.size(), 1u);
    EXPECT_EQ(viewport[0].c, 800u);
    EXPECT_EQ(viewport[0].d, 600u);

    const auto buffer = Calls(Call3D::CreateVertexBuffer);
    ASSERT_EQ(buffer.size(), 1u);
    // Room for the full batch: 20000 vertices of 20 bytes are 400000 bytes. The format 0x44 is a
    // transformed position (four floats, 16 bytes) with a diffuse colour (4 bytes), which gives
    // the 20. A change to the vertex layout or to the batch limit has to change these numbers and
    // those in the batch test together.
    EXPECT_EQ(buffer[0].a, 400000u);
    EXPECT_EQ(buffer[0].b, 0x44u);
    EXPECT_EQ(buffer[0].c, static_cast<std::uint32_t>(plat::D3DPOOL_MANAGED));

    // Both sheets, 512 x 512, the third slot empty; the sprite object and the font line.
    ASSERT_NE(g_pRenderer->m_pTextures[0], nullptr);
    // The texture pointers are asserted, not just expected, because Width and Height are called
    // through them below.
    ASSERT_NE(g_pRenderer->m_pTextures[1], nullptr);
    EXPECT_EQ(g_pRenderer->m_pTextures[2], nullptr);
    EXPECT_EQ(g_pRenderer->m_pTextures[0]->Width(), 512u);
    EXPECT_EQ(g_pRenderer->m_pTextures[1]->Height(), 512u);
    EXPECT_NE(g_pRenderer->m_pSprite, nullptr);
    ASSERT_NE(g_pRenderer->m_pFontLine, nullptr);
    EXPECT_NE(g_pRenderer->m_pFontLine->m_pFont, nullptr);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// One row of device limits and the text of the message box that Init must show for them. The
// limits are inclusive: 3 streams pass and 2 fail, 0xFFFF passes and 0xFFFE fails.
struct CapsCase {
    std::uint32_t maxStreams, maxPrimitiveCount, maxVertexIndex;
    const char* box;  // null: set-up goes on
};

TEST_F(RendererTest, CapabilityChecksInOrder) {
    const CapsCase cases[] = {
        {2, 0xFFFF, 0xFFFF, "caps.MaxStreams < 3"},
        {3, 0xFFFE, 0xFFFF, "caps.MaxPrimitiveCount < 0xFFFF"},
        {3, 0xFFFF, 0xFFFE, "caps.MaxVertexIndex < 0xFFFF"},
        {0, 0, 0, "caps.MaxStreams < 3"},  // the first failing check speaks
        {3, 0xFFFF, 0xFFFF, nullptr},      // the limits themselves pass
    };
    for (const CapsCase& c : cases) {
        SCOPED_TRACE(c.box ? c.box : "limits");
        // A fresh recorder and a fresh Renderer for the row. TearDown has to come first, or SetUp
        // would overwrite g_pRenderer and leak the old one; without the reset, boxes and calls of
        // earlier rows would be counted here. The last renderer is left for the fixture's own
        // TearDown.
        TearDown();
        SetUp();
        // The limits go in after SetUp, which resets the recorder, and before Init, which reads
        // them.
        plat::headless::Caps3D().MaxStreams = c.maxStreams;
        plat::headless::Caps3D().MaxPrimitiveCount = c.maxPrimitiveCount;
        plat::headless::Caps3D().MaxVertexIndex = c.maxVertexIndex;
        const plat::HResult hr = g_pRenderer->Init(window_, false, 800, 600);
        if (c.box == nullptr) {
            EXPECT_GE(hr, 0);
            EXPECT_TRUE(plat::headless::MessageBoxes().empty());
            continue;
        }
        EXPECT_EQ(hr, plat::E_FAIL);
        ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].text, c.box);
        EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "failed!");
        // A failed check ends Init before a device is asked for, so the box is the only trace it
        // leaves.
        EXPECT_TRUE(Calls(Call3D::CreateDevice).empty());
    }
}

// These failures return E_FAIL with no message box, unlike the capability checks. Two of them
// strike before the device exists, the other two after it has been created.
TEST_F(RendererTest, SilentFailures) {
    struct Case {
        const char* what;
        void (*arrange)();
    };
    const Case cases[] = {
        {"no 3D service", [] { plat::headless::FailDirect3DCreate(true); }},
        {"no capabilities", [] { plat::headless::FailGetDeviceCaps(true); }},
        {"no viewport", [] { plat::headless::FailSetViewport(true); }},
        {"no vertex buffer", [] { plat::headless::FailVertexBufferCreation(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // One failure is switched on per round, between the reset in SetUp and the Init that has
        // to meet it.
        c.arrange();
        EXPECT_EQ(g_pRenderer->Init(window_, false, 800, 600), plat::E_FAIL);
        EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    }
}

TEST_F(RendererTest, MissingSheetFailsSilently) {
    // The sheets are read from the working folder's data/.
    const std::filesystem::path here = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back straight after Init,
    // before anything is checked; later tests read their sheets through it. The test relies on the
    // temporary folder having no data/ with the sheets in it.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const plat::HResult hr = g_pRenderer->Init(window_, false, 800, 600);
    std::filesystem::current_path(here);
    EXPECT_EQ(hr, plat::E_FAIL);
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    // The vertex buffer is the last step of set-up, after the sheets, so a missing sheet means it
    // is not reached.
    EXPECT_TRUE(Calls(Call3D::CreateVertexBuffer).empty());
}

TEST_F(RendererTest, FrameClearsBlendsAndPresents) {
    InitRenderer();
    ASSERT_GE(g_pRenderer->BeginFrame(), 0);
    const auto clear = Calls(Call3D::Clear);
    ASSERT_EQ(clear.size(), 1u);
    // Only the colour target is cleared, not the depth buffer, although set-up asks for one. The
    // colour is the one the OpenGL test knows as kClear.
    EXPECT_EQ(clear[0].a, static_cast<std::uint32_t>(plat::D3DCLEAR_TARGET));
    EXPECT_EQ(clear[0].b, 0xFF739634u);
    std::uint32_t value = 0;
    plat::Device* device = g_pRenderer->m_pDevice;
    // The blend states are read back between BeginFrame and EndFrame, so they are those the
    // frame's drawing would use: source times alpha plus target times one minus alpha.
    device->GetRenderState(plat::D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 1u);
    device->GetRenderState(plat::D3DRS_SRCBLEND, &value);
    EXPECT_EQ(value, static_cast<std::uint32_t>(plat::D3DBLEND_SRCALPHA));
    device->GetRenderState(plat::D3DRS_DESTBLEND, &value);
    EXPECT_EQ(value, static_cast<std::uint32_t>(plat::D3DBLEND_INVSRCALPHA));
    EXPECT_GE(g_pRenderer->EndFrame(), 0);
    EXPECT_EQ(Calls(Call3D::Present).size(), 1u);
    // A present that succeeds must not reset the device; the next test covers one that fails.
    EXPECT_TRUE(Calls(Call3D::Reset).empty());
}

TEST_F(RendererTest, FailedPresentResetsOncePerFrame) {
    InitRenderer();
    plat::headless::LoseDevice3D();
    for (int frame = 0; frame < 2; ++frame) {
        // The result of BeginFrame is left unchecked, since the device is already lost; the
        // failure has to come out of EndFrame.
        g_pRenderer->BeginFrame();
        EXPECT_LT(g_pRenderer->EndFrame(), 0);
    }
    const auto resets = Calls(Call3D::Reset);
    // Two failed frames give two resets: EndFrame tries once and returns the failure instead of
    // looping until the device is back. The reset asks for the same 800 x 600 full-screen mode as
    // set-up.
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_EQ(resets[0].a, 800u);
    EXPECT_EQ(resets[0].b, 600u);
    EXPECT_EQ(resets[0].c, 0u);
}

TEST_F(RendererTest, BatchKeepsAtMostTwentyThousandVertices) {
    InitRenderer();
    Renderer& r = *g_pRenderer;
    r.ClearVertices();
    // One vertex more than fits. Each x is its own index, so 19999 in the last slot shows that the
    // extra vertex was dropped and did not overwrite a kept one.
    for (int i = 0; i < 20001; ++i) r.AddVertex(static_cast<float>(i), 2.0f, 0.5f, 0xFF112233);
    EXPECT_EQ(r.m_VertexCount, 20000);
    EXPECT_EQ(r.m_Vertices[19999].x, 19999.0f);
    // AddVertex takes no rhw and fills in 1 itself, as the positions are already in screen pixels.
    EXPECT_EQ(r.m_Vertices[19999].rhw, 1.0f);
    r.FlushTriangles();
    const auto draws = Calls(Call3D::DrawPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].a, static_cast<std::uint32_t>(plat::D3DPT_TRIANGLELIST));
    // 20000 / 3 is 6666 whole triangles; the two vertices left over are not drawn.
    EXPECT_EQ(draws[0].c, 6666u);
    EXPECT_EQ(draws[0].fvf, 0x44u);
    EXPECT_EQ(draws[0].stride, 20u);
    EXPECT_EQ(plat::headless::RecordedDiffuse(draws[0], 0), 0xFF112233u);
    EXPECT_EQ(r.m_VertexCount, 20000);  // a flush keeps the batch
}

TEST_F(RendererTest, FlushCounts) {
    InitRenderer();
    Renderer& r = *g_pRenderer;
    r.ClearVertices();
    r.FlushTriangles();  // empty: no device call at all
    EXPECT_TRUE(plat::headless::Calls3D().empty());

    // Seven vertices make 7 / 3 = 2 triangles, and the seventh is ignored.
    for (int i = 0; i < 7; ++i) r.AddVertex(10.0f * i, 5.0f, 0.0f, 0xFFFFFFFF);
    r.FlushTriangles();
    auto draws = Calls(Call3D::DrawPrimitive);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].c, 2u);

    // The explicit form draws what it is told, even from an empty batch.
    plat::headless::ClearCalls3D();
    // Three lines need six vertices, and the seven added above are still there because
    // FlushTriangles does not empty the batch.
    r.FlushPrimitives(plat::D3DPT_LINELIST, 3);
    r.ClearVertices();
    // A count of 0 still reaches the device here, whereas FlushTriangles on an empty batch makes
    // no call.
    r.FlushPrimitives(plat::D3DPT_TRIANGLELIST, 0);
    draws = Calls(Call3D::DrawPrimitive);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].a, static_cast<std::uint32_t>(plat::D3DPT_LINELIST));
    EXPECT_EQ(draws[0].c, 3u);
    EXPECT_EQ(draws[1].c, 0u);
}

TEST_F(RendererTest, SpriteIdsOutsideTheTableAreIgnored) {
    InitRenderer();
    Renderer& r = *g_pRenderer;
    r.DefineSprite(999, 1, 2, 3, 4, 5.0f, 6.0f, 1);
    // Position and size are given in cells of 16 pixels and stored as edges: left 1 * 16 = 16, top
    // 2 * 16 = 32, right 16 + 3 * 16 = 64, bottom 32 + 4 * 16 = 96. The centre stays in pixels.
    EXPECT_EQ(r.m_Sprites[999].source, (plat::Rect{16, 32, 64, 96}));
    EXPECT_EQ(r.m_Sprites[999].texture, r.m_pTextures[1]);
    EXPECT_EQ(r.m_Sprites[999].centre.x, 5.0f);
    r.DefineSprite(998, 0, 0, 1, 1, 0.0f, 0.0f, 7);  // any sheet but 1 is sheet 0
    EXPECT_EQ(r.m_Sprites[998].texture, r.m_pTextures[0]);
    // The table ends at 999, so 1000 and -1 are the nearest ids outside it. Defining them must do
    // nothing, and the draws below must find nothing to show.
    r.DefineSprite(1000, 1, 1, 1, 1, 0, 0, 0);
    r.DefineSprite(-1, 1, 1, 1, 1, 0, 0, 0);

    // The last valid id does draw, which gives the empty result for the bad ids its meaning.
    r.DrawSprite(999, 10, 10, 0.0f);
    EXPECT_EQ(Calls(Call3D::DrawPrimitiveUP).size(), 1u);
    plat::headless::ClearCalls3D();
    r.DrawSprite(1000, 10, 10, 0.0f);
    r.DrawSprite(-1, 10, 10, 0.0f);
    r.DrawSpriteEx(1000, 10, 10, 0.0f, 1, 1, 255, 255, 255, 255);
    EXPECT_TRUE(Calls(Call3D::DrawPrimitiveUP).empty());
}

TEST_F(RendererTest, SpriteTransforms) {
    // A 32 x 32 sprite with its centre (16, 16): scaled about the centre,
    // then turned, then moved; the move itself is not scaled.
    InitRenderer();
    Renderer& r = *g_pRenderer;
    r.DefineSprite(5, 2, 0, 2, 2, 16.0f, 16.0f, 0);
    struct Case {
        const char* what;
        bool ex;
        float angle, scaleX, scaleY;
        float width, height;
    };
    const float half = 1.5707963f;
    // Unequal scales make the order visible. Turning the square first and scaling it afterwards
    // would give 64 x 16 in the last row instead of 16 x 64.
    const Case cases[] = {
        {"plain", false, 0.0f, 1, 1, 32, 32},
        {"plain, a quarter turn", false, half, 1, 1, 32, 32},
        {"scaled", true, 0.0f, 2.0f, 0.5f, 64, 16},
        // Scaled first: 64 x 16, then turned upright to 16 x 64.
        {"scaled, then turned", true, half, 2.0f, 0.5f, 16, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::ClearCalls3D();
        if (c.ex)
            r.DrawSpriteEx(5, 100, 50, c.angle, c.scaleX, c.scaleY, 255, 255, 255, 255);
        else
            r.DrawSprite(5, 100, 50, c.angle);
        const auto draws = Calls(Call3D::DrawPrimitiveUP);
        ASSERT_EQ(draws.size(), 1u);
        const Box b = BoxOf(draws[0]);
        EXPECT_NEAR(b.Width(), c.width, 1e-3);
        EXPECT_NEAR(b.Height(), c.height, 1e-3);
        // The tolerance leaves room for a half-pixel offset, yet a move that was scaled too would
        // land at (200, 25) and fail clearly.
        EXPECT_NEAR(b.CentreX(), 100.0f, 0.51f);
        EXPECT_NEAR(b.CentreY(), 50.0f, 0.51f);
    }
}

TEST_F(RendererTest, SpriteColours) {
    InitRenderer();
    Renderer& r = *g_pRenderer;
    r.DefineSprite(5, 2, 0, 2, 2, 16.0f, 16.0f, 0);
    r.DrawSprite(5, 100, 50, 0.0f);
    r.DrawSpriteEx(5, 100, 50, 0.0f, 1, 1, 0, 64, 192, 32);
    // 266 wraps to 0x0A and 532 to 0x14, while 30 is 0x1E, giving 0xFF0A141E. Without the wrap the
    // extra bits would spill into the neighbouring channel.
    r.DrawSpriteEx(5, 100, 50, 0.0f, 1, 1, 256 + 10, 512 + 20, 30, 255);  // red, green and blue modulo 256
    const auto draws = Calls(Call3D::DrawPrimitiveUP);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(plat::headless::RecordedDiffuse(draws[0], 0), 0xFFFFFFFFu);
    // The arguments come as red, green, blue, alpha and are packed with alpha on top: 0, 64, 192,
    // 32 becomes 0x20, 0x00, 0x40, 0xC0. Four different values would show up any swapped pair.
    EXPECT_EQ(plat::headless::RecordedDiffuse(draws[1], 0), 0x200040C0u);
    EXPECT_EQ(plat::headless::RecordedDiffuse(draws[2], 0), 0xFF0A141Eu);
}

}  // namespace

namespace {

TEST_F(RendererTest, DeviceCreationFallsBackInOrder) {
    // Hardware processing, then software, then the reference device with
    // hardware processing; when all three fail, set-up ends without a box.
    using Attempt = std::pair<std::uint32_t, std::uint32_t>;  // device type, behaviour
    const Attempt halHw{plat::D3DDEVTYPE_HAL, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING};
    const Attempt halSw{plat::D3DDEVTYPE_HAL, plat::D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    const Attempt refHw{plat::D3DDEVTYPE_REF, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING};
    // The first `failures` attempts to create a device fail. With 3 there is no fourth attempt, so
    // the list stays the same as with 2 and only the outcome differs.
    const struct {
        int failures;
        std::vector<Attempt> attempts;
        bool created;
    } cases[] = {{0, {halHw}, true},
                 {1, {halHw, halSw}, true},
                 {2, {halHw, halSw, refHw}, true},
                 {3, {halHw, halSw, refHw}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        TearDown();
        SetUp();
        plat::headless::FailCreateDevice(c.failures);
        const plat::HResult hr = g_pRenderer->Init(window_, false, 800, 600);
        const auto calls = Calls(Call3D::CreateDevice);
        // The sizes must agree before the loop, which indexes the expected attempts by the
        // recorded ones.
        ASSERT_EQ(calls.size(), c.attempts.size());
        for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(Attempt(calls[i].e, calls[i].a), c.attempts[i]) << i;
        EXPECT_EQ(plat::Succeeded(hr), c.created);
        // The device pointer stays null when every attempt has failed, in step with the result of
        // Init.
        EXPECT_EQ(g_pRenderer->m_pDevice != nullptr, c.created);
        EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    }
}

TEST_F(RendererTest, TextLine) {
    InitRenderer();
    g_pRenderer->DrawTextLine(12, 34, "debug");
    const auto texts = Calls(Call3D::DrawText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "debug");
    // No clipping is the only flag, so the text is neither centred nor wrapped and starts at the
    // given point, in opaque white.
    EXPECT_EQ(texts[0].a, static_cast<std::uint32_t>(plat::DT_NOCLIP));
    EXPECT_EQ(texts[0].b, 0xFFFFFFFFu);
    EXPECT_EQ(texts[0].f[0], 12.0f);
    EXPECT_EQ(texts[0].f[1], 34.0f);
    EXPECT_FALSE(Calls(Call3D::DrawPrimitiveUP).empty());  // the glyphs, through the font's sprite
}

}  // namespace
