// The SDL backend's 2D video: the primary's 8-bit picture is converted through
// its palette to RGBA, uploaded into one texture and drawn as a quad scaled
// into the window's client area, keeping its aspect with black bars.
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "common/video2d_internal.h"
#include "sdl/sdl_window.h"

namespace plat::detail {

namespace {

struct QuadRenderer {
    SDL_GLContext context = nullptr;  // the context these objects belong to
    GLuint program = 0, vao = 0, texture = 0;
    GLint textureWidth = 0, textureHeight = 0;
    std::vector<std::uint32_t> rgba;
};
QuadRenderer g_Quad;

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
uniform sampler2D picture;
void main() { colour = texture(picture, uv); }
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
    glBindTexture(GL_TEXTURE_2D, g_Quad.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

Window* ShowingWindow(DisplayDevice* device, Surface* primary) {
    if (device->Exclusive() && device->CooperativeWindow()) return device->CooperativeWindow();
    if (primary->AttachedClipper()) return primary->AttachedClipper()->GetHWnd();
    return nullptr;
}

}  // namespace

void ShowPrimary(DisplayDevice* device, Surface* primary) {
    Window* window = ShowingWindow(device, primary);
    if (!window || !IsWindow(window) || !sdl::MakeCurrent(window) || !PrepareRenderer()) return;
    const std::int32_t w = primary->Width(), h = primary->Height();
    sdl::SetLogicalSize(window, w, h);  // mouse positions map back through the scaled picture
    const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::uint32_t lookup[256];
    BuildRgbaLookup(PresentPalette(device, primary), lookup);
    g_Quad.rgba.resize(count);
    ConvertIndicesToRgba(primary->Pixels(), count, lookup, g_Quad.rgba.data());

    glBindTexture(GL_TEXTURE_2D, g_Quad.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (g_Quad.textureWidth != w || g_Quad.textureHeight != h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, g_Quad.rgba.data());
        g_Quad.textureWidth = w;
        g_Quad.textureHeight = h;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, g_Quad.rgba.data());
    }

    // Black everywhere, then the picture scaled into the client area with its aspect kept.
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(sdl::SdlWindowOf(window), &dw, &dh);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const sdl::Viewport area = sdl::ClientViewport(window);
    if (area.width > 0 && area.height > 0) {
        const double scale = std::min(static_cast<double>(area.width) / w, static_cast<double>(area.height) / h);
        const int vw = std::max(1, static_cast<int>(w * scale));
        const int vh = std::max(1, static_cast<int>(h * scale));
        glViewport(area.x + (area.width - vw) / 2, area.y + (area.height - vh) / 2, vw, vh);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glUseProgram(g_Quad.program);
        glUniform1i(glGetUniformLocation(g_Quad.program, "picture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(g_Quad.vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        glUseProgram(0);
    }
    glViewport(0, 0, dw, dh);
    sdl::FinishFrame(window);
}

void SetVideoFullScreen(Window* window, bool fullScreen) { sdl::SetFullScreen(window, fullScreen); }

}  // namespace plat::detail
