// Presenting one 640x480 8-bit frame (palette conversion alone, and the whole
// present through OpenGL on SDL's offscreen driver into a client area of
// 640x480 and of 1280x960, beside SDL_Renderer's streaming texture doing the
// same) and copying 1000 keyed 16x16 sprites compared with plain memcpy of the
// same bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/video2d_internal.h"
#include "platform/core.h"
#include "platform/video2d.h"
#include "sdl/sdl_window.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kSprites = 1000, kSide = 16;

// Gives all 256 entries different colours by a fixed rule. Blue wraps at 256: entry 100 becomes
// red 100, green 155 and blue 700 - 512 = 188.
std::vector<plat::PaletteEntry> Palette() {
    std::vector<plat::PaletteEntry> p(256);
    for (int i = 0; i < 256; ++i)
        p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                          static_cast<std::uint8_t>(i * 7), 0};
    return p;
}

// Makes a plain surface of the given size; d.flags names the fields of the description that are
// filled in. The caller owns the result and must Release it before the device.
plat::Surface* Offscreen(plat::DisplayDevice* dd, int w, int h) {
    plat::SurfaceDesc d;
    d.flags = plat::SD_CAPS | plat::SD_WIDTH | plat::SD_HEIGHT;
    d.caps = plat::SCAPS_OFFSCREENPLAIN;
    d.width = w;
    d.height = h;
    plat::Surface* s = nullptr;
    dd->CreateSurface(d, &s);
    return s;
}

void FillPattern(plat::Surface* s, int key) {
    // Treats the pixels as one run of width times height bytes, with no padding between rows.
    // Pixel 8, for example, gets 8 * 31 + 8 / 7 = 249, while pixels 0, 5, 10 and so on get the
    // key.
    for (int i = 0; i < s->Width() * s->Height(); ++i) {
        const int v = (i * 31 + i / 7) & 0xFF;
        s->Pixels()[i] = static_cast<std::uint8_t>((i % 5 == 0) ? key : v);  // one pixel in five transparent
    }
}

void BM_PaletteConversion(benchmark::State& state) {
    std::vector<std::uint8_t> indices(kW * kH);
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 13);
    std::vector<std::uint32_t> rgba(indices.size());
    const auto pal = Palette();
    for (auto _ : state) {
        // The lookup table is rebuilt inside the loop, so its cost counts as part of each
        // converted frame.
        std::uint32_t lookup[256];
        plat::detail::BuildRgbaLookup(pal.data(), lookup);
        plat::detail::ConvertIndicesToRgba(indices.data(), indices.size(), lookup, rgba.data());
        // Together with the clobber below, this makes the compiler treat the output as read, so it
        // cannot drop the conversion as unused work.
        benchmark::DoNotOptimize(rgba.data());
        benchmark::ClobberMemory();
    }
    // Counts the 8-bit input, 307,200 bytes a frame, and not the four times larger RGBA output.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kW * kH);
}
BENCHMARK(BM_PaletteConversion)->Unit(benchmark::kMicrosecond);

// The whole windowed present: back buffer to primary, conversion, texture
// upload, the scaled quad and the buffer swap, on SDL's offscreen driver, into
// a client area of the given width (and three quarters of it high).
// Modes: 0 a picture that changes each time, 1 the same picture again (the
// screen shows it already), 2 and 3 the frame finishing alone with and without
// the copy of each frame.
enum : std::int64_t { kChangingPicture, kSamePicture, kFinishKeepingCopy, kFinishWithoutCopy };
// Does nothing when called. What matters is that it is not null, which is how the mode without the
// frame copy differs from the one that keeps it.
void NoRedraw(plat::Window*) {}

void BM_PresentOffscreen(benchmark::State& state) {
    // Static, so that the object passed to StartProgram outlives each run of this benchmark.
    static plat::ProgramResources resources;
    plat::Instance* inst = plat::StartProgram(resources, 0, nullptr);
    plat::WindowClass cls;
    cls.className = "bench2d";
    cls.proc = plat::DefWindowProc;
    plat::RegisterClass(inst, cls);
    // Keeps the 4:3 shape of the picture: 640 gives 480 and 1280 gives 960.
    const std::int32_t cw = static_cast<std::int32_t>(state.range(1)), ch = cw * 3 / 4;
    plat::Window* window =
        plat::CreateWindow("bench2d", "bench", plat::STYLE_CAPTION | plat::STYLE_SYSMENU, 0, 0, cw, ch, inst);
    if (!window) {
        state.SkipWithError("no window on this display driver");
        return;
    }
    plat::Rect outer, client;
    plat::GetWindowRect(window, &outer);
    plat::GetClientRect(window, &client);
    // CreateWindow took cw by ch as the outer size, so the borders and caption have eaten into the
    // client area. Adding the shortfall restores it: if a 640-wide window had a client width of
    // 634, the new outer width would be 640 + 640 - 634 = 646. SWP_NOMOVE makes the two zero
    // coordinates irrelevant.
    plat::SetWindowPos(window, plat::ZOrder::Unchanged, 0, 0, outer.right - outer.left + cw - client.right,
                       outer.bottom - outer.top + ch - client.bottom, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    plat::ShowWindow(window, plat::SHOW_NORMAL);
    plat::DisplayDevice* dd = nullptr;
    plat::CreateDisplayDevice(&dd);
    dd->SetCooperativeLevel(nullptr, plat::COOP_NORMAL);
    plat::SurfaceDesc d;
    d.flags = plat::SD_CAPS;
    d.caps = plat::SCAPS_PRIMARYSURFACE;
    plat::Surface* primary = nullptr;
    dd->CreateSurface(d, &primary);
    plat::Surface* back = Offscreen(dd, kW, kH);
    // No colour key is set on this surface, so index 0 is an ordinary colour here.
    FillPattern(back, 0);
    plat::Clipper* clipper = nullptr;
    dd->CreateClipper(0, &clipper);
    // The primary surface stands for the screen; the clipper ties what is drawn on it to this
    // window.
    clipper->SetHWnd(window);
    primary->SetClipper(clipper);
    const auto pal = Palette();
    plat::Palette* palette = nullptr;
    dd->CreatePalette(plat::PCAPS_8BIT, pal.data(), &palette);
    const plat::Rect src{0, 0, kW, kH};
    const std::int64_t mode = state.range(0);
    if (mode == kChangingPicture || mode == kSamePicture) {
        std::size_t at = 0;
        for (auto _ : state) {
            // Flipping the lowest bit guarantees a difference from the frame before at almost no
            // cost, so the timing is that of the present and not of drawing. The position moves on
            // by one pixel each time and wraps after 307,200 frames.
            if (mode == kChangingPicture) back->Pixels()[at++ % (kW * kH)] ^= 1;  // one pixel differs each time
            plat::Point origin{0, 0};
            // A blit to the primary surface takes screen coordinates, so the client area's corner
            // is converted first. This happens within the timed loop, once per present.
            plat::ClientToScreen(window, &origin);
            const plat::Rect dst{origin.x, origin.y, origin.x + cw, origin.y + ch};
            primary->Blt(&dst, back, &src, plat::BLT_WAIT, nullptr);
        }
    } else {
        // The window's own frame finishing alone (menu layer and buffer swap),
        // with or without keeping a copy of each frame for modal loops.
        plat::sdl::SetFrameRedraw(window, mode == kFinishKeepingCopy ? nullptr : NoRedraw);
        for (auto _ : state) plat::sdl::FinishFrame(window);
    }
    // Takes the callback off again before the window is destroyed, whichever mode ran.
    plat::sdl::SetFrameRedraw(window, nullptr);
    // Objects made by the device go before the device itself, and the window that the clipper
    // refers to goes last.
    palette->Release();
    clipper->Release();
    back->Release();
    primary->Release();
    dd->Release();
    plat::DestroyWindow(window);
}
BENCHMARK(BM_PresentOffscreen)
    ->Args({kChangingPicture, 640})
    ->Args({kSamePicture, 640})
    ->Args({kFinishKeepingCopy, 640})
    ->Args({kFinishWithoutCopy, 640})
    ->Args({kChangingPicture, 1280})
    ->ArgNames({"mode", "client"})
    ->Unit(benchmark::kMicrosecond);

// For comparison: SDL_Renderer with a streaming texture doing the same work
// for a changing picture (conversion through the palette into the locked
// texture, the scaled copy into the window, the present).
void BM_SdlRendererStreaming(benchmark::State& state) {
    const int cw = static_cast<int>(state.range(0)), ch = cw * 3 / 4;
    // SDL counts subsystem starts, so this one is matched by the quit at the end. The early return
    // needs no quit because the start failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench2d", 0, 0, cw, ch, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // Each step runs only if the one before succeeded, so a null texture alone shows that the
    // window, the renderer or the texture failed.
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, kW, kH) : nullptr;
    if (texture == nullptr) {
        state.SkipWithError("no renderer on this display driver");
    } else {
        std::vector<std::uint8_t> indices(kW * kH);
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 13);
        std::uint32_t lookup[256];
        const auto pal = Palette();
        // Built once before the loop, unlike in BM_PaletteConversion, so the table's cost is not
        // part of these timings.
        plat::detail::BuildRgbaLookup(pal.data(), lookup);
        std::size_t at = 0;
        for (auto _ : state) {
            // The same one-pixel change as in the kChangingPicture mode, so that the two results
            // can be compared.
            indices[at++ % indices.size()] ^= 1;
            void* pixels = nullptr;
            int pitch = 0;
            SDL_LockTexture(texture, nullptr, &pixels, &pitch);
            // Converts row by row because a locked texture's pitch may be larger than the 2,560
            // bytes that 640 pixels need.
            for (int y = 0; y < kH; ++y)
                plat::detail::ConvertIndicesToRgba(
                    indices.data() + y * kW, kW, lookup,
                    reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch));
            SDL_UnlockTexture(texture);
            // Null rectangles stretch the whole texture over the whole window, which doubles it in
            // each direction at a client width of 1280.
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    // Also reached after a failed set-up, when some of these may be null, hence the separate
    // checks. The order is the reverse of creation.
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlRendererStreaming)->Arg(640)->Arg(1280)->ArgNames({"client"})->Unit(benchmark::kMicrosecond);

// The sheet, target and positions for both sprite benchmarks. Each run builds its own scene, and
// the fixed seed gives the keyed and the memcpy version the same list of copies.
struct SpriteScene {
    plat::DisplayDevice* dd = nullptr;
    plat::Surface* sheet = nullptr;
    plat::Surface* back = nullptr;
    // Parallel to places: sprite i is copied from sources[i] to places[i].
    std::vector<plat::Rect> sources;
    std::vector<plat::Point> places;
    SpriteScene() {
        plat::CreateDisplayDevice(&dd);
        sheet = Offscreen(dd, kW, kH);
        back = Offscreen(dd, kW, kH);
        // The key value has to match the colour key set just below, or the keyed copy would find
        // no deliberate holes to skip.
        FillPattern(sheet, 255);
        const plat::ColorKey key{255, 255};
        sheet->SetColorKey(plat::CKEY_SRCBLT, &key);
        std::srand(7);
        for (int i = 0; i < kSprites; ++i) {
            // Picks one cell of the sheet's 40 by 30 grid. Column 39, for example, spans x from
            // 624 to 640, so a source never leaves the sheet.
            const int sx = (std::rand() % (kW / kSide)) * kSide, sy = (std::rand() % (kH / kSide)) * kSide;
            sources.push_back({sx, sy, sx + kSide, sy + kSide});
            // Positions reach at most 623 and 463, which keeps all 16 columns and rows on the
            // target. The memcpy version relies on this, as it does no clipping.
            places.push_back({std::rand() % (kW - kSide), std::rand() % (kH - kSide)});
        }
    }
    ~SpriteScene() {
        sheet->Release();
        back->Release();
        dd->Release();
    }
};

void BM_SpritesKeyed(benchmark::State& state) {
    SpriteScene scene;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i)
            scene.back->BltFast(scene.places[static_cast<std::size_t>(i)].x,
                                scene.places[static_cast<std::size_t>(i)].y, scene.sheet,
                                &scene.sources[static_cast<std::size_t>(i)], plat::BLTFAST_SRCCOLORKEY);
        benchmark::ClobberMemory();
    }
    // Counts the whole 256 bytes of each sprite, transparent pixels included, so the rate is on
    // the same basis as in BM_SpritesMemcpy.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSprites * kSide * kSide);
}
BENCHMARK(BM_SpritesKeyed)->Unit(benchmark::kMicrosecond);

// Copies the same rectangles without testing for the key, as a yardstick for the cost of keyed
// copying.
void BM_SpritesMemcpy(benchmark::State& state) {
    SpriteScene scene;
    const std::uint8_t* src = scene.sheet->Pixels();
    std::uint8_t* dst = scene.back->Pixels();
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            const plat::Rect& r = scene.sources[static_cast<std::size_t>(i)];
            const plat::Point& p = scene.places[static_cast<std::size_t>(i)];
            // Uses kW as the distance between rows in both surfaces, so it holds only while they
            // are kW wide and unpadded. A source at left 48, top 32 has its second row at offset
            // 33 * 640 + 48 = 21,168.
            for (int row = 0; row < kSide; ++row)
                std::memcpy(dst + (p.y + row) * kW + p.x, src + (r.top + row) * kW + r.left, kSide);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSprites * kSide * kSide);
}
BENCHMARK(BM_SpritesMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN because the driver variables must be set before a
// benchmark starts SDL.
int main(int argc, char** argv) {
    // No display or sound card needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 leaves a value already in the environment alone, so a caller can still choose
    // another driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever is left, such as a misspelt
    // flag, ends the program with 1 before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
