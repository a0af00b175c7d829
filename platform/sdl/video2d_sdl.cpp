// The SDL backend's 2D video: the primary's 8-bit picture is uploaded as it is
// into one texture and its palette (as RGBA) into another, and a quad scaled
// into the window's client area, keeping its aspect with black bars, looks each
// pixel's colour up in the palette. A present of the very picture the screen
// already shows draws nothing.
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "backend.h"
#include "common/video2d_internal.h"
#include "sdl/sdl_internal.h"
#include "sdl/sdl_window.h"

namespace plat::detail {

namespace {

struct QuadRenderer {
    SDL_GLContext context = nullptr;  // the context these objects belong to
    GLuint program = 0, vao = 0, texture = 0, palette = 0;
    GLint textureWidth = 0, textureHeight = 0;
};
QuadRenderer g_Quad;

// What the screen shows after the last drawn present.
struct ShownPicture {
    Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> indices;
    std::uint32_t lookup[256] = {};
    int drawableWidth = 0, drawableHeight = 0;
    sdl::Viewport area;
    const Menu* menu = nullptr;
    bool menuShows = false;
    bool fullScreen = false;
};
ShownPicture g_Shown;
// Draws still owed whatever the picture: set when something else may have
// changed the screen (window events, pointer over the menu bar, a modal loop
// drawing over the picture, a full-screen switch). Two, because the menu
// layer takes input one frame late.
std::atomic<int> g_DrawsOwed{2};
constexpr int kDrawsAfterUpset = 2;

void OweDraws() { g_DrawsOwed.store(kDrawsAfterUpset); }

// Sees every event as it is queued: what can spoil or change the window's
// look (exposure, size, focus, the pointer over the menu layer).
int WatchEvents(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_WINDOWEVENT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: OweDraws(); break;
        default: break;
    }
    return 0;
}

const char* const kVertexShader = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kFragmentShader = R"(#version 330 core
in vec2 uv;
out vec4 colour;
uniform usampler2D picture;
uniform sampler2D palette;
void main() { colour = texelFetch(palette, ivec2(int(texture(picture, uv).r), 0), 0); }
)";

GLuint Compile(GLenum kind, const char* text) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

bool PrepareRenderer() {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return false;
    if (g_Quad.context == current && g_Quad.program) return true;
    g_Quad = QuadRenderer{};
    g_Quad.context = current;
    static bool watching = false;
    if (!watching) {
        SDL_AddEventWatch(WatchEvents, nullptr);
        watching = true;
    }
    OweDraws();
    // Two presents per frame must never wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    g_Quad.program = glCreateProgram();
    glAttachShader(g_Quad.program, vs);
    glAttachShader(g_Quad.program, fs);
    glLinkProgram(g_Quad.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(g_Quad.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        SDL_Log("2D present: shader link failed");
        glDeleteProgram(g_Quad.program);
        g_Quad.program = 0;
        return false;
    }
    glGenVertexArrays(1, &g_Quad.vao);
    glGenTextures(1, &g_Quad.texture);
    glGenTextures(1, &g_Quad.palette);
    for (const GLuint texture : {g_Quad.texture, g_Quad.palette}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

Window* ShowingWindow(DisplayDevice* device, Surface* primary) {
    if (device->Exclusive() && device->CooperativeWindow()) return device->CooperativeWindow();
    if (primary->AttachedClipper()) return primary->AttachedClipper()->GetHWnd();
    return nullptr;
}

// True (and the record updated) when the picture differs from what the
// screen shows or a draw is owed.
bool NeedsDraw(Window* window, const Surface* primary, const std::uint32_t lookup[256]) {
    const std::int32_t w = primary->Width(), h = primary->Height();
    const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(sdl::SdlWindowOf(window), &dw, &dh);
    const sdl::Viewport area = sdl::ClientViewport(window);
    const bool fullScreen = sdl::detail::ShowsFullScreen(window);
    const bool menuShows = sdl::detail::MenuBarShows(window);
    ShownPicture& s = g_Shown;
    const bool sameFrame = s.window == window && s.context == g_Quad.context && s.drawableWidth == dw &&
                           s.drawableHeight == dh && s.area.x == area.x && s.area.y == area.y &&
                           s.area.width == area.width && s.area.height == area.height && s.menu == window->menu &&
                           s.menuShows == menuShows && s.fullScreen == fullScreen;
    const bool same = sameFrame && s.width == w && s.height == h &&
                      std::memcmp(s.lookup, lookup, sizeof s.lookup) == 0 &&
                      std::memcmp(s.indices.data(), primary->Pixels(), count) == 0;
    int owed = g_DrawsOwed.load();
    if (same && owed <= 0) return false;
    if (!sameFrame) owed = kDrawsAfterUpset;  // the menu layer settles a frame later
    g_DrawsOwed.store(std::max(owed - 1, 0));
    if (!same) {
        s.window = window;
        s.context = g_Quad.context;
        s.width = w;
        s.height = h;
        s.indices.assign(primary->Pixels(), primary->Pixels() + count);
        std::memcpy(s.lookup, lookup, sizeof s.lookup);
        s.drawableWidth = dw;
        s.drawableHeight = dh;
        s.area = area;
        s.menu = window->menu;
        s.menuShows = menuShows;
        s.fullScreen = fullScreen;
    }
    return true;
}

// Black everywhere, then the uploaded picture scaled into the client area with its aspect kept.
void DrawPicture(Window* window) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(sdl::SdlWindowOf(window), &dw, &dh);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int w = g_Quad.textureWidth, h = g_Quad.textureHeight;
    const sdl::Viewport picture = sdl::PictureViewport(window, w, h);
    if (w > 0 && h > 0 && picture.width > 0 && picture.height > 0) {
        glViewport(picture.x, picture.y, picture.width, picture.height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(g_Quad.program);
        glUniform1i(glGetUniformLocation(g_Quad.program, "picture"), 0);
        glUniform1i(glGetUniformLocation(g_Quad.program, "palette"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, g_Quad.palette);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g_Quad.texture);
        glBindVertexArray(g_Quad.vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glUseProgram(0);
    }
    glViewport(0, 0, dw, dh);
}

// A modal loop shows the last picture behind a menu or a box; what it draws
// over it leaves the screen changed, so the next present draws again.
void RedrawForModalLoop(Window* window) {
    OweDraws();
    if (window != g_Shown.window || SDL_GL_GetCurrentContext() != g_Quad.context || !g_Quad.program) return;
    DrawPicture(window);
}

}  // namespace

void ShowPrimary(DisplayDevice* device, Surface* primary, const Rect& written) {
    Window* window = ShowingWindow(device, primary);
    if (!window || !IsWindow(window) || !sdl::MakeCurrent(window) || !PrepareRenderer()) return;
    sdl::SettleScreenMode(window);
    // Full screen, the window system's menu bar lies over the picture's top
    // rows: a copy that writes them paints over the bar.
    // Kept on purpose: KEPT-AND-MENDED.md [platform-menu-covered]
    sdl::CoverMenuBar(window, device->Exclusive() && written.top < GetSystemMetrics(METRIC_CYMENU));
    const std::int32_t w = primary->Width(), h = primary->Height();
    sdl::SetLogicalSize(window, w, h);  // mouse positions map back through the scaled picture
    std::uint32_t lookup[256];
    BuildRgbaLookup(PresentPalette(device, primary), lookup);
    if (!NeedsDraw(window, primary, lookup)) return;  // the screen shows this already
    sdl::SetFrameRedraw(window, RedrawForModalLoop);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g_Quad.palette);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, lookup);
    glBindTexture(GL_TEXTURE_2D, g_Quad.texture);
    if (g_Quad.textureWidth != w || g_Quad.textureHeight != h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, w, h, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE, primary->Pixels());
        g_Quad.textureWidth = w;
        g_Quad.textureHeight = h;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED_INTEGER, GL_UNSIGNED_BYTE, primary->Pixels());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    DrawPicture(window);
    sdl::FinishFrame(window);
}

void SetVideoFullScreen(Window* window, bool fullScreen) {
    OweDraws();
    sdl::SetFullScreen(window, fullScreen);
}

}  // namespace plat::detail
