// A window and a renderer on the headless device, with the sheets of the
// program's data folder (the tests run in build/run/brumbly).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bare_window.h"
#include "platform/headless.h"
#include "platform/headless_video3d.h"
#include "renderer.h"

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::headless::Reset();
        window_ = OpenBareWindow("renderer test").window;
        g_pRenderer = new Renderer;
    }
    void TearDown() override {
        delete g_pRenderer;
        g_pRenderer = nullptr;
    }
    // Init as the shell does it, then forget the set-up's calls.
    void InitRenderer() {
        ASSERT_GE(g_pRenderer->Init(window_, false, 800, 600), 0);
        plat::headless::ClearCalls3D();
    }
    static std::vector<plat::headless::Record3D> Calls(plat::headless::Call3D kind) {
        std::vector<plat::headless::Record3D> out;
        for (const auto& r : plat::headless::Calls3D())
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    plat::Window* window_ = nullptr;
};

// The box a recorded draw's vertices cover.
struct Box {
    float left, top, right, bottom;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (top + bottom) / 2; }
};
inline Box BoxOf(const plat::headless::Record3D& draw) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i < plat::headless::RecordedVertexCount(draw); ++i) {
        const plat::D3DXVECTOR3 p = plat::headless::RecordedPosition(draw, i);
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}
