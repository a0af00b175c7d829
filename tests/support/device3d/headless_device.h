// A test fixture with the headless platform reset and one recording 3D device
// made on no window with default present parameters, for tests of what is
// loaded or drawn on a device. A suite that sets up more calls SetUp first and
// stops when it failed (HasFatalFailure).
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/video3d.h"

class HeadlessDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        d3d_ = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        ASSERT_EQ(d3d_->CreateDevice(0, plat::D3DDEVTYPE_HAL, nullptr, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                     &params_, &device_),
                  plat::S_OK);
    }
    void TearDown() override {
        if (device_ != nullptr) device_->Release();
        if (d3d_ != nullptr) d3d_->Release();
    }

    plat::Direct3D* d3d_ = nullptr;
    plat::Device* device_ = nullptr;
    plat::D3DPRESENT_PARAMETERS params_{};
};
