// A headless device in the shell's own globals (g_pD3D, g_pd3dDevice, made
// with g_d3dpp), with the call list cleared, for tests of the shell's device
// and models. Suites that want a device of their own use HeadlessDeviceTest
// (tests/support/device3d).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "shell3d.h"

class ShellDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        ResetShellGlobals();
        g_pD3D = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        ASSERT_NE(g_pD3D, nullptr);
        ASSERT_EQ(g_pD3D->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                       &g_d3dpp, &g_pd3dDevice),
                  plat::S_OK);
        plat::headless::ClearCalls3D();
    }
    void TearDown() override {
        if (g_pd3dDevice != nullptr) g_pd3dDevice->Release();
        if (g_pD3D != nullptr) g_pD3D->Release();
        ResetShellGlobals();
    }
    // The recorded draws, in order.
    static std::vector<plat::headless::Record3D> Draws() {
        std::vector<plat::headless::Record3D> draws;
        for (const auto& r : plat::headless::Calls3D())
            if (r.kind == plat::headless::Call3D::DrawPrimitive) draws.push_back(r);
        return draws;
    }
};
