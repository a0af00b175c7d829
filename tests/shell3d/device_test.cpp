// The device's ready / lost / needs-reset cycle, what a reset keeps and
// drops, and the checks on draws, on the recording backend.
#include <gtest/gtest.h>

#include <cstring>

#include "shell_device_fixture.h"
#include "models.h"

namespace {

using DeviceTest = ShellDeviceTest;
using plat::headless::Call3D;

// Drives the global device through a loss and a reset, then through viewport and draw checks,
// reading results from return codes, state getters and the recorded calls. Losing the device makes
// Present, TestCooperativeLevel and Reset report the loss. Restoring it only moves it to the
// needs-reset state, and a successful Reset is what brings it back. That Reset puts render,
// texture stage and transform states back to their defaults, while a managed vertex buffer lives
// through it. The later tests take the present parameters from g_d3dpp or bind a buffer of six
// vertices.
TEST_F(DeviceTest, LostDeviceWaitsForResetThenComesBackWithDefaultStates) {
    plat::Device* d = g_pd3dDevice;
    plat::VertexBuffer* vb = nullptr;
    ASSERT_EQ(d->CreateVertexBuffer(28 * 3, 0, 0x52, plat::D3DPOOL_MANAGED, &vb, nullptr), plat::S_OK);
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), plat::S_OK);
    std::memset(data, 0x5A, 28 * 3);
    vb->Unlock();
    d->SetRenderState(plat::D3DRS_LIGHTING, 0);
    d->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
    plat::D3DXMATRIX world;
    plat::D3DXMatrixTranslation(&world, 1, 2, 3);
    d->SetTransform(plat::D3DTS_WORLD, &world);

    plat::headless::LoseDevice3D();
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), plat::D3DERR_DEVICELOST);
    EXPECT_EQ(d->TestCooperativeLevel(), plat::D3DERR_DEVICELOST);
    // A copy, because Reset can write the size it settled on back into its argument, as the
    // size-zero test shows. g_d3dpp itself stays as it was.
    plat::D3DPRESENT_PARAMETERS pp = g_d3dpp;
    pp.BackBufferWidth = 320;
    pp.BackBufferHeight = 200;
    EXPECT_EQ(d->Reset(&pp), plat::D3DERR_DEVICELOST);

    plat::headless::RestoreDevice3D();
    EXPECT_EQ(d->TestCooperativeLevel(), plat::D3DERR_DEVICENOTRESET);
    // Makes the next Reset fail once. The device must stay in the needs-reset state after that, so
    // the same call can simply be tried again with the same parameters.
    plat::headless::FailReset(1);
    EXPECT_EQ(d->Reset(&pp), plat::E_FAIL);
    EXPECT_EQ(d->TestCooperativeLevel(), plat::D3DERR_DEVICENOTRESET);
    ASSERT_EQ(d->Reset(&pp), plat::S_OK);
    EXPECT_EQ(d->TestCooperativeLevel(), plat::S_OK);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), plat::S_OK);

    std::uint32_t value = 0;
    d->GetRenderState(plat::D3DRS_LIGHTING, &value);
    // Lighting was switched off before the loss, so reading 1 proves that the reset put the
    // default back and did not merely keep the old value.
    EXPECT_EQ(value, 1u);
    d->GetRenderState(plat::D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, plat::D3DZB_TRUE);  // an automatic depth buffer is on
    d->GetRenderState(plat::D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, plat::D3DCULL_CCW);
    d->GetTextureStageState(0, plat::D3DTSS_ALPHAOP, &value);
    EXPECT_EQ(value, plat::D3DTOP_SELECTARG1);
    d->GetTransform(plat::D3DTS_WORLD, &world);
    EXPECT_EQ(world.m[3][0], 0.0f);
    plat::D3DVIEWPORT9 vp;
    d->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 320u);
    EXPECT_EQ(vp.Height, 200u);

    // The managed buffer kept its contents.
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), plat::S_OK);
    // Byte 83 is the last one of the buffer: 3 vertices x 28 bytes = 84.
    EXPECT_EQ(static_cast<unsigned char*>(data)[83], 0x5A);
    vb->Unlock();
    vb->Release();
}

TEST_F(DeviceTest, ResetToSizeZeroTakesTheClientSize) {
    plat::D3DPRESENT_PARAMETERS pp = g_d3dpp;
    pp.BackBufferWidth = 0;
    pp.BackBufferHeight = 0;
    ASSERT_EQ(g_pd3dDevice->Reset(&pp), plat::S_OK);
    EXPECT_EQ(pp.BackBufferWidth, 640u);  // no window: the default client size
    EXPECT_EQ(pp.BackBufferHeight, 480u);
    // One pixel wider than the 640 the reset just chose, so the viewport is checked against the
    // new back buffer.
    plat::D3DVIEWPORT9 tooWide{0, 0, 641, 480, 0.0f, 1.0f};
    EXPECT_EQ(g_pd3dDevice->SetViewport(&tooWide), plat::D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, DrawsOutsideTheirBufferAreRefused) {
    plat::Device* d = g_pd3dDevice;
    plat::VertexBuffer* vb = nullptr;
    ASSERT_EQ(d->CreateVertexBuffer(28 * 6, 0, 0x52, plat::D3DPOOL_MANAGED, &vb, nullptr), plat::S_OK);
    d->SetFVF(0x52);
    d->SetStreamSource(0, vb, 0, 28);
    struct Case {
        plat::D3DPRIMITIVETYPE type;
        std::uint32_t start, count;
        plat::HResult result;
    };
    // The buffer holds 6 vertices. A list of 2 triangles from vertex 1 needs 1 + 6 = 7 and fails,
    // a strip of 2 from vertex 2 needs 2 + 4 = 6 and just fits, and a fan of 5 needs 7. For the
    // last line, 0xFFFFFFFF + 2 wraps to 1 in 32 bits, so a range check on a wrapped sum would let
    // it pass.
    const Case cases[] = {
        {plat::D3DPT_TRIANGLELIST, 0, 2, plat::S_OK},  {plat::D3DPT_TRIANGLELIST, 1, 2, plat::D3DERR_INVALIDCALL},
        {plat::D3DPT_TRIANGLESTRIP, 2, 2, plat::S_OK}, {plat::D3DPT_TRIANGLEFAN, 0, 5, plat::D3DERR_INVALIDCALL},
        {plat::D3DPT_LINELIST, 4, 1, plat::S_OK},      {plat::D3DPT_LINELIST, 0xFFFFFFFFu, 1, plat::D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) EXPECT_EQ(d->DrawPrimitive(c.type, c.start, c.count), c.result) << c.start;
    d->SetStreamSource(0, vb, 0, 12);  // stride shorter than the format's vertex
    EXPECT_EQ(d->DrawPrimitive(plat::D3DPT_TRIANGLELIST, 0, 1), plat::D3DERR_INVALIDCALL);
    // This draw reads the caller's array with its own stride of 28, so the stride of 12 still
    // bound to stream 0 does not spoil it.
    const ModelVertex up[3] = {};
    EXPECT_EQ(d->DrawPrimitiveUP(plat::D3DPT_TRIANGLELIST, 1, up, 28), plat::S_OK);
    const auto& last = plat::headless::Calls3D().back();
    EXPECT_EQ(last.kind, Call3D::DrawPrimitiveUP);
    EXPECT_EQ(plat::headless::RecordedVertexCount(last), 3u);
    vb->Release();
}

}  // namespace
