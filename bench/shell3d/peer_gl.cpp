// The plain OpenGL peer: what a small program of its own would do to draw the
// same vertices, with nothing of the device in between.
#include "peer_gl.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace peer {
namespace {

constexpr int kWidth = 640, kHeight = 480;
// 4,194,304 bytes, room for 149,796 whole 28-byte vertices. One Append must fit in it, since a
// larger block would not fit even in an empty buffer.
constexpr std::size_t kStreamBytes = std::size_t{4} << 20;

// The matrix is uploaded transposed and the vector stands on its left, which keeps Direct3D's
// row-vector order. Direct3D's clip depth runs from 0 to w and OpenGL's from -w to w, hence 2z -
// w: z = 0 gives -w and z = w gives w. A colour 0xAARRGGBB lies in little-endian memory as B, G,
// R, A, so the swizzle puts red first again: 0xFFFF0000 arrives as (0, 0, 1, 1) and leaves as (1,
// 0, 0, 1).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uMatrix;
out vec4 vColour;
out vec2 vTexCoord;
void main() {
    vec4 clip = vec4(aPosition, 1.0) * uMatrix;
    gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
    vColour = aColour.bgra;
    vTexCoord = aTexCoord;
}
)";
const char* kFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";
// Fully transparent fragments are discarded, since blending alone would leave the colour unchanged
// but still write their depth and hide what is drawn behind them later.
const char* kTexturedFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 c = texture(uTexture, vTexCoord) * vColour;
    if (c.a <= 0.0) discard;
    fragColour = c;
}
)";

// Returns 0 on failure. Compile status is not read by itself: a shader that did not compile makes
// the link fail. The shaders are only marked for deletion while attached, so they live as long as
// the program.
GLuint Link(const char* vertex, const char* fragment) {
    auto compile = [](GLenum type, const char* source) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE ? p : 0;
}

}  // namespace

// Each step that fails returns early and leaves ready_ false, so callers must ask Ready() before
// drawing; the destructor copes with whatever was made by then.
GlPeer::GlPeer() {
    // The heap kept as the device keeps it (platform/sdl/driver_heap.cpp), so
    // that neither side's figure depends on the C library giving the
    // driver's per-frame memory back to the kernel; blocks up to 32 MB come
    // from the heap, the peer's 4 MB stream buffer (made anew each time it
    // is full) among them, which would otherwise be mapped and faulted in
    // every time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // The attributes count only for windows and contexts made after them, and 3.3 core is what the
    // shaders' version line asks for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    auto* window = SDL_CreateWindow("peer", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return;
    window_ = window;
    context_ = SDL_GL_CreateContext(window);
    if (context_ == nullptr) return;
    SDL_GL_MakeCurrent(window, context_);
    // No wait for the display's refresh in the swap, so frames run unpaced.
    SDL_GL_SetSwapInterval(0);
    program_ = Link(kVertex, kFragment);
    texturedProgram_ = Link(kVertex, kTexturedFragment);
    if (program_ == 0 || texturedProgram_ == 0) return;
    matrixLocation_ = glGetUniformLocation(program_, "uMatrix");
    texturedMatrixLocation_ = glGetUniformLocation(texturedProgram_, "uMatrix");
    glGenBuffers(1, &vbo_);
    // glVertexAttribPointer stores the buffer bound at the time of the call, so vbo_ must stay
    // bound while both vertex arrays are set up. They read the same buffer with strides of 28 and
    // 24 bytes.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamBytes), nullptr, GL_STREAM_DRAW);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColourVertex), nullptr);
    glEnableVertexAttribArray(1);
    // Normalised bytes, so 255 reaches the shader as 1.0. The normal before the colour is skipped,
    // and attribute 2 stays off because the plain fragment shader reads no texture coordinate.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColourVertex),
                          reinterpret_cast<const void*>(offsetof(ColourVertex, colour)));
    glGenVertexArrays(1, &texturedVao_);
    glBindVertexArray(texturedVao_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TexturedVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TexturedVertex),
                          reinterpret_cast<const void*>(offsetof(TexturedVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(TexturedVertex),
                          reinterpret_cast<const void*>(offsetof(TexturedVertex, u)));
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glGenTextures(1, &texture_);
    readback_.resize(static_cast<std::size_t>(kWidth) * kHeight * 4);
    // Set last, so it is true only when the programs linked and the framebuffer is complete.
    ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Without a context there are no GL objects to delete. With one, names still 0 after an early
// return are ignored by the delete calls. The context must be current for them, and goes before
// its window.
GlPeer::~GlPeer() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
        glDeleteTextures(1, &texture_);
        glDeleteTextures(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteVertexArrays(1, &texturedVao_);
        glDeleteProgram(program_);
        glDeleteProgram(texturedProgram_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

// Sets the whole state again, because EndFrame leaves the window's framebuffer bound for drawing
// and DrawTexturedFrame turns culling and the depth test off.
void GlPeer::BeginFrame() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kWidth, kHeight);
    // glClear obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    // Direct3D's front faces are clockwise, the reverse of OpenGL's default.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Append writes to whatever buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

// Shown and read back as the device's present does.
void GlPeer::EndFrame() {
    // Reading into client memory returns only when the frame is rendered, so the drawing falls
    // within the measured time. It must come before the bindings change, while fbo_ is still the
    // one read from.
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Puts the data behind what is already in the stream buffer and returns its byte offset in first.
// The offset runs on across frames. When the rest is too small, new storage replaces the old, so
// earlier draws keep their data without a wait: with 4,194,288 bytes used, 84 more do not fit and
// go to offset 0.
void GlPeer::Append(const void* data, std::size_t bytes, int* first) {
    if (used_ + bytes > kStreamBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStreamBytes), nullptr, GL_STREAM_DRAW);
        used_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_), static_cast<GLsizeiptr>(bytes), data);
    *first = static_cast<int>(used_);
    used_ += bytes;
}

void GlPeer::DrawFrame(const std::vector<Draw>& draws, const plat::D3DXMATRIX& viewProjection) {
    BeginFrame();
    glUseProgram(program_);
    glBindVertexArray(vao_);
    for (const Draw& d : draws) {
        plat::D3DXMATRIX m;
        // World first, then view and projection, as row vectors need.
        plat::D3DXMatrixMultiply(&m, &d.world, &viewProjection);
        glUniformMatrix4fv(matrixLocation_, 1, GL_TRUE, &m.m[0][0]);
        // Whole vertices from the buffer's start, so the attribute pointers stay.
        used_ = (used_ + sizeof(ColourVertex) - 1) / sizeof(ColourVertex) * sizeof(ColourVertex);
        int first = 0;
        Append(d.vertices, static_cast<std::size_t>(d.count) * sizeof(ColourVertex), &first);
        // The draw wants a vertex index, not a byte offset; the division is exact because of the
        // rounding above.
        glDrawArrays(GL_TRIANGLES, first / static_cast<int>(sizeof(ColourVertex)), d.count);
    }
    EndFrame();
}

void GlPeer::DrawTexturedFrame(const std::vector<TexturedVertex>& world, const plat::D3DXMATRIX& viewProjection,
                               const std::vector<TexturedVertex>& screen, const std::uint32_t* texels, int side) {
    BeginFrame();
    glUseProgram(texturedProgram_);
    glBindVertexArray(texturedVao_);
    // Bound to texture unit 0, which is where the sampler uniform points by default.
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Once for each peer: a texture of an earlier peer's context is not this one's.
    if (!uploaded_) {
        // Texels are 0xAARRGGBB words, which are B, G, R, A in memory. Only the first call's
        // texels and side are used; later calls draw with the same texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
        // The default minifying filter needs mipmaps, and with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        uploaded_ = true;
    }
    glDisable(GL_CULL_FACE);
    // DrawFrame on the same peer may have left an offset that is no multiple of 24: 84 becomes 96,
    // vertex 4. The second Append needs no rounding, as the first leaves a whole number of these
    // vertices.
    used_ = (used_ + sizeof(TexturedVertex) - 1) / sizeof(TexturedVertex) * sizeof(TexturedVertex);
    int first = 0;
    glUniformMatrix4fv(texturedMatrixLocation_, 1, GL_TRUE, &viewProjection.m[0][0]);
    Append(world.data(), world.size() * sizeof(TexturedVertex), &first);
    glDrawArrays(GL_TRIANGLES, first / static_cast<int>(sizeof(TexturedVertex)), static_cast<GLsizei>(world.size()));
    // Screen pixels through an orthographic matrix, without depth.
    plat::D3DXMATRIX pixels;
    // Top is 0 and bottom is 480, so y grows downwards: pixel (0, 0) maps to (-1, 1) and (640,
    // 480) to (1, -1).
    plat::D3DXMatrixOrthoOffCenterLH(&pixels, 0, kWidth, kHeight, 0, 0, 1);
    glUniformMatrix4fv(texturedMatrixLocation_, 1, GL_TRUE, &pixels.m[0][0]);
    // The sprites cover the quads whatever depth those wrote, and each other in list order.
    glDisable(GL_DEPTH_TEST);
    Append(screen.data(), screen.size() * sizeof(TexturedVertex), &first);
    glDrawArrays(GL_TRIANGLES, first / static_cast<int>(sizeof(TexturedVertex)), static_cast<GLsizei>(screen.size()));
    EndFrame();
}

}  // namespace peer
