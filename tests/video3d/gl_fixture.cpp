// The OpenGL device tests' fixture: one offscreen window and device for the
// suite, every present captured, and pixels read from the picture.
#include "gl_fixture.h"

#include <cstdlib>

#include "platform/sdl_backend.h"

// Draws on one device per suite and lets tests check the picture by pixel. Window, Direct3D object
// and device are made once into static members, and SetUp resets that device before each test. A
// test draws between BeginFrame and EndFrame, which fetches the presented picture into the test's
// own buffer, where At reads it.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << c.r << "," << c.g << "," << c.b; }

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void GlDeviceTest::SetUpTestSuite() {
    static const plat::ProgramResources resources{};
    plat::Instance* instance = plat::StartProgram(resources, 0, nullptr);
    plat::WindowClass cls;
    cls.className = "video3d";
    cls.proc = plat::DefWindowProc;
    plat::RegisterClass(instance, cls);
    window_ =
        plat::CreateWindow("video3d", "video3d", plat::STYLE_POPUP | plat::STYLE_VISIBLE, 0, 0, 640, 480, instance);
    // Leaving early keeps device_ null, so SetUp fails each test before its body runs.
    if (window_ == nullptr) return;
    d3d_ = plat::Direct3DCreate9(plat::D3D_SDK_VERSION);
    if (d3d_ == nullptr) return;
    params_ = plat::D3DPRESENT_PARAMETERS{};
    params_.BackBufferWidth = 640;
    params_.BackBufferHeight = 480;
    params_.EnableAutoDepthStencil = true;
    params_.AutoDepthStencilFormat = plat::D3DFMT_D16;
    d3d_->CreateDevice(0, plat::D3DDEVTYPE_HAL, window_, plat::D3DCREATE_HARDWARE_VERTEXPROCESSING, &params_, &device_);
    plat::sdl::SetPresentPacing3D(false);
    plat::sdl::CaptureFrames3D(true);
}

void GlDeviceTest::TearDownTestSuite() {
    plat::sdl::CaptureFrames3D(false);
    // Released in reverse order of creation, then nulled so another suite on this fixture starts
    // from empty statics.
    if (device_ != nullptr) device_->Release();
    if (d3d_ != nullptr) d3d_->Release();
    if (window_ != nullptr) plat::DestroyWindow(window_);
    device_ = nullptr;
    d3d_ = nullptr;
    window_ = nullptr;
}

void GlDeviceTest::SetUp() {
    ASSERT_NE(device_, nullptr) << "no OpenGL device";
    ASSERT_EQ(device_->Reset(&params_), plat::S_OK);
}

void GlDeviceTest::BeginFrame(plat::D3DCOLOR clear) {
    device_->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, clear, 1.0f, 0);
    device_->BeginScene();
}

void GlDeviceTest::EndFrame() {
    device_->EndScene();
    // A failed assertion returns from EndFrame alone; the calling test goes on.
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), plat::S_OK);
    ASSERT_TRUE(plat::sdl::LastFrame3D(&width_, &height_, &rgba_));
}

Rgb GlDeviceTest::At(int x, int y) const {
    // No captured byte is negative, so a point outside the picture, or any point before the first
    // EndFrame, equals no drawn colour.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{-1, -1, -1};
    // Four bytes a pixel: with width 640, (300, 240) starts at (240 x 640 + 300) x 4 = 615600.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return Rgb{rgba_[i], rgba_[i + 1], rgba_[i + 2]};
}

plat::Texture* GlDeviceTest::MakeTexture(std::uint32_t width, std::uint32_t height,
                                         const std::vector<std::uint32_t>& texels) {
    auto* texture = new plat::Texture(width, height);
    // Surplus texels are dropped; with too few, the rest stays as constructed.
    for (std::size_t i = 0; i < texels.size() && i < std::size_t{width} * height; ++i) texture->Texels()[i] = texels[i];
    texture->MarkChanged();
    return texture;
}
