// The 2D picture on the window backend under SDL's offscreen driver: every
// pixel of a windowed primary shows its palette entry's colour, and a change
// of the palette alone shows at the next present.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/video2d.h"
#include "sdl/sdl_ui.h"
#include "sdl/sdl_window.h"

namespace {

// Draws a palette-indexed picture through the 2D surfaces into a window and compares pixels read
// back through OpenGL with the palette colours. IndexAt fixes which index each pixel holds, Entry
// which colour an index has, and ShownAt redraws the last presented frame and reads one pixel of
// it. The indices are written once; between the two passes only the palette changes, followed by a
// new Blt, so the second pass fails if the colours of the first are kept.
constexpr int kWidth = 640, kHeight = 480;
const plat::Menu kMenu{{{"File", {{105, "Exit"}}}}};

// The sum wraps at 256: pixel (100, 10) gives 700 + 130 = 830, stored as 62. Neighbours differ by
// 7 across and 13 down, so a picture shifted by one pixel either way shows wrong colours.
std::uint8_t IndexAt(int x, int y) { return static_cast<std::uint8_t>(x * 7 + y * 13); }

// Red and green wrap at 256: entry 200 shifted by 100 has red 300 - 256 = 44. Blue differs for
// each index, so no two entries share a colour, and the shift touches red alone.
plat::PaletteEntry Entry(int i, int shift) {
    return {static_cast<std::uint8_t>(i + shift), static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i),
            0};
}

// The colour (0xBBGGRR) shown where picture pixel (x, y) is drawn, as a menu
// or a box shows it behind itself.
std::uint32_t ShownAt(plat::Window* window, int x, int y) {
    plat::sdl::detail::DrawLastFrame(window);
    const plat::sdl::Viewport picture = plat::sdl::PictureViewport(window, kWidth, kHeight);
    // Aims at the middle of the picture pixel, so the sample stays inside it when the picture is
    // scaled. At a width of 640, x = 5 gives 11 * 640 / 1280 = 5.
    const int gx = picture.x + (2 * x + 1) * picture.width / (2 * kWidth);
    // OpenGL counts rows from the bottom, the picture from the top: at a height of 480, y = 0
    // reads row 479 of the viewport.
    const int gy = picture.y + picture.height - 1 - (2 * y + 1) * picture.height / (2 * kHeight);
    std::uint32_t pixel = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(gx, gy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel & 0x00FFFFFFu;
}

TEST(SdlPicture2D, EveryPixelShowsItsPaletteColourAndAPaletteChangeShows) {
    plat::Instance* instance = plat::StartProgram(plat::ProgramResources{}, 0, nullptr);
    ASSERT_TRUE(plat::RegisterClass(instance, plat::WindowClass{"picture", &plat::DefWindowProc, &kMenu, true}));
    // A client area of the picture's size: each picture pixel on one window pixel.
    plat::Rect outer{0, 0, kWidth, kHeight};
    const std::uint32_t style = plat::STYLE_OVERLAPPEDWINDOW | plat::STYLE_VISIBLE;
    // The last argument makes room for the menu bar, without which the client area would come out
    // too low for the picture.
    ASSERT_TRUE(plat::AdjustWindowRect(&outer, style, true));
    plat::Window* window = plat::CreateWindow("picture", "picture", style, 0, 0, outer.right - outer.left,
                                              outer.bottom - outer.top, instance);
    ASSERT_NE(window, nullptr);
    if (!plat::sdl::MakeCurrent(window)) GTEST_SKIP() << "no OpenGL 3.3 core context here";
    plat::DisplayDevice* dd = nullptr;
    ASSERT_EQ(plat::CreateDisplayDevice(&dd), plat::V_OK);
    ASSERT_EQ(dd->SetCooperativeLevel(window, plat::COOP_NORMAL), plat::V_OK);
    plat::SurfaceDesc desc;
    desc.flags = plat::SD_CAPS;
    desc.caps = plat::SCAPS_PRIMARYSURFACE;
    plat::Surface* primary = nullptr;
    ASSERT_EQ(dd->CreateSurface(desc, &primary), plat::V_OK);
    plat::Clipper* clipper = nullptr;
    ASSERT_EQ(dd->CreateClipper(0, &clipper), plat::V_OK);
    clipper->SetHWnd(window);
    primary->SetClipper(clipper);
    plat::PaletteEntry entries[256];
    for (int i = 0; i < 256; ++i) entries[i] = Entry(i, 0);
    plat::Palette* palette = nullptr;
    ASSERT_EQ(dd->CreatePalette(plat::PCAPS_8BIT, entries, &palette), plat::V_OK);
    primary->SetPalette(palette);
    desc.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
    desc.caps = plat::SCAPS_OFFSCREENPLAIN;
    desc.width = kWidth;
    desc.height = kHeight;
    plat::Surface* picture = nullptr;
    ASSERT_EQ(dd->CreateSurface(desc, &picture), plat::V_OK);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) picture->Pixels()[y * kWidth + x] = IndexAt(x, y);
    }
    // The copy onto the whole client area presents the picture at its own size.
    plat::Rect client;
    plat::GetClientRect(window, &client);
    // Any other client size would make the Blt below scale the picture, and the samples would no
    // longer match one to one.
    ASSERT_EQ(client, (plat::Rect{0, 0, kWidth, kHeight}));
    plat::Point origin;
    plat::ClientToScreen(window, &origin);
    // The primary surface stands for the screen, so the target rectangle is in screen coordinates,
    // not client ones.
    const plat::Rect onScreen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    for (int shift : {0, 100}) {
        SCOPED_TRACE(testing::Message() << "palette shifted by " << shift);
        for (int i = 0; i < 256; ++i) entries[i] = Entry(i, shift);
        palette->SetEntries(0, 256, entries);
        ASSERT_EQ(primary->Blt(&onScreen, picture, nullptr, plat::BLT_WAIT, nullptr), plat::V_OK);
        // A sample of 13 rows by 16 columns, including the first and last column, since each
        // ShownAt call draws the whole frame again.
        for (int y = 0; y < kHeight; y += 37) {
            for (int x : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, kWidth - 1}) {
                const plat::PaletteEntry e = entries[IndexAt(x, y)];
                const std::uint32_t expected = plat::MakeRgb(e.red, e.green, e.blue);
                ASSERT_EQ(ShownAt(window, x, y), expected) << "at " << x << "," << y;
            }
        }
    }
    picture->Release();
    palette->Release();
    clipper->Release();
    primary->Release();
    dd->Release();
    plat::DestroyWindow(window);
}

}  // namespace
