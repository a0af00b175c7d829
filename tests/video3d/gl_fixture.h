// A 640x480 window with an OpenGL device under SDL's offscreen driver, every
// present captured, and the captured picture read by pixel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/core.h"
#include "platform/video3d.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
// Each channel within tolerance of the other's.
bool Near(const Rgb& a, const Rgb& b, int tolerance);

// One window and device for the whole suite; each test starts from a reset
// device (every state at its default).
class GlDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override {}
    // Clears to the colour (and depth to 1), begins the scene.
    void BeginFrame(plat::D3DCOLOR clear);
    // Ends the scene, presents, keeps the captured picture.
    void EndFrame();
    Rgb At(int x, int y) const;
    // A texture of the given texels, 0xAARRGGBB, top row first.
    plat::Texture* MakeTexture(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& texels);

    static inline plat::Window* window_ = nullptr;
    static inline plat::Direct3D* d3d_ = nullptr;
    static inline plat::Device* device_ = nullptr;
    static inline plat::D3DPRESENT_PARAMETERS params_{};
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
};
