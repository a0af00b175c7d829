// The OpenGL 3D device: draws into a back buffer of its own (a framebuffer
// object the size of the device's back buffer) and on Present scales it into
// the window's client area and swaps, paced to the display.
//
// Draws are gathered: each draw's vertices are transformed into world space on
// the CPU and appended to a batch that becomes one GL draw, until a state that
// GL sees changes (see video3d_gl_batch.h). Each combination of states has a
// shader program of its own (video3d_gl_program.h).
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "backend.h"
#include "common/video3d_device.h"
#include "platform/sdl_backend.h"
#include "platform/video3d.h"
#include "sdl/driver_heap.h"
#include "sdl/sdl_window.h"
#include "sdl/video3d_gl_batch.h"
#include "sdl/video3d_gl_program.h"
#include "sdl/video3d_gl_state.h"

namespace plat {
namespace {

struct CaptureState {
    bool on = false;
    bool have = false;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> bottomUp;  // rows as GL reads them, kept between frames
    std::uint64_t presents = 0;
    bool pacing = true;
};
CaptureState g_Capture;
class GlBackend;
std::vector<GlBackend*> g_Backends;  // the devices that draw into windows

// The desktop's refresh rate, 60 where the display does not tell.
int DisplayRefreshRate() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

using namespace sdl::gl3d;

// Batches go one after another into one stream buffer and start again at its
// start when the next part does not fit: GL draws each draw from the vertices
// it had when the draw was made, whatever is written over them later. A busy
// frame of a 3D program (up to about 0.8 MB of vertices) goes round the buffer
// a few times, each round one GL draw more. The buffer's size is resident
// memory (software GL zero-fills every buffer it makes).
constexpr GLsizeiptr kStreamBytes = GLsizeiptr{256} << 10;
// A batch's vertices are staged kChunkVertices at a time (a whole number of
// triangles and of lines) and written on into the stream buffer, so a batch of
// any size costs no more memory than one chunk besides the buffer.
constexpr std::uint32_t kChunkVertices = 1536;
static_assert(kChunkVertices * sizeof(StagedVertex) <= kStreamBytes);

class GlBackend final : public detail::Video3DBackend {
public:
    explicit GlBackend(Window* window) : window_(window) {}
    ~GlBackend() override;
    bool Create();

    void ClientSize(Window* window, std::uint32_t* width, std::uint32_t* height) override {
        Rect rect;
        if (window != nullptr && GetClientRect(window, &rect)) {
            *width = static_cast<std::uint32_t>(rect.right - rect.left);
            *height = static_cast<std::uint32_t>(rect.bottom - rect.top);
        } else {
            *width = 640;
            *height = 480;
        }
    }
    bool ResizeBackBuffer(const D3DPRESENT_PARAMETERS& params) override;
    void Clear(const detail::DeviceState3D& state, std::uint32_t flags, D3DCOLOR color, float z,
               std::uint32_t stencil) override;
    void Draw(const detail::DeviceState3D& state, const detail::DrawData& draw) override;
    void Present(const detail::DeviceState3D& state) override;
    void ForgetTexture(std::uint64_t textureId) override;
    std::size_t TextureCount() const { return textures_.size(); }

private:
    struct GpuTexture {
        GLuint name = 0;
        std::uint64_t version = 0;
        GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;  // 0: not set yet
    };
    void ApplyFixedStates();
    void Flush();
    void Spill();
    void DrawWritten();
    void ApplyBatchState(Program* program);
    void BindTexture();
    void Pace();
    void CaptureBackBuffer();
    void ShowBackBuffer();
    static void RedrawForModalLoop(Window* window);

    Window* window_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    ProgramCache programs_;
    StateCache gl_;
    GLsizeiptr streamUsed_ = 0;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    Uint64 lastPresent_ = 0;
    // The batch being gathered: its vertices from batchStart_ up to
    // streamUsed_ in the stream buffer, then the chunk's.
    bool gathering_ = false;
    ProgramKey batchKey_;
    BatchState batch_{};
    Texture* batchTexture_ = nullptr;
    GLsizeiptr batchStart_ = 0;
    std::vector<StagedVertex> chunk_;
    std::uint32_t chunkUsed_ = 0;
    BatchState next_{};  // the state of the draw being added
};

GlBackend::~GlBackend() {
    g_Backends.erase(std::remove(g_Backends.begin(), g_Backends.end(), this), g_Backends.end());
    if (g_Backends.empty()) sdl::SetFrameRedraw(window_, nullptr);
    if (!sdl::MakeCurrent(window_)) return;
    programs_.Clear();
    for (auto& entry : textures_) glDeleteTextures(1, &entry.second.name);
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool GlBackend::Create() {
    if (!sdl::MakeCurrent(window_)) return false;
    sdl::KeepDriverHeap();
    // The one layout of the stream buffer, set once.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    const GLsizei stride = sizeof(StagedVertex);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(A_Position);
    glVertexAttribPointer(A_Position, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StagedVertex, position)));
    glEnableVertexAttribArray(A_Normal);
    glVertexAttribPointer(A_Normal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StagedVertex, normal)));
    glEnableVertexAttribArray(A_Colour);
    glVertexAttribPointer(A_Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(StagedVertex, colour)));
    glEnableVertexAttribArray(A_TexCoord);
    glVertexAttribPointer(A_TexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(StagedVertex, texCoord)));
    glBindVertexArray(0);
    streamUsed_ = 0;
    gl_.Forget();
    // The programs most frames use, made before the first frame.
    ProgramKey world;
    world.colourOp = D3DTOP_MODULATE;
    world.colourArg1 = D3DTA_TEXTURE;
    world.colourArg2 = D3DTA_CURRENT;
    world.alphaOp = D3DTOP_SELECTARG1;
    world.alphaArg1 = D3DTA_TEXTURE;
    world.alphaArg2 = D3DTA_CURRENT;
    if (programs_.Get(world) == nullptr) return false;
    SDL_GL_SetSwapInterval(g_Capture.pacing ? 1 : 0);
    chunk_.resize(kChunkVertices);
    g_Backends.push_back(this);
    sdl::SetFrameRedraw(window_, &GlBackend::RedrawForModalLoop);
    return true;
}

bool GlBackend::ResizeBackBuffer(const D3DPRESENT_PARAMETERS& params) {
    if (!sdl::MakeCurrent(window_)) return false;
    const int w = static_cast<int>(params.BackBufferWidth), h = static_cast<int>(params.BackBufferHeight);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    if (fbo_ == 0) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Depth alone: the device has no stencil test, so a stencil would never
    // change a pixel, and beside it every depth clear would have to keep the
    // stencil bits of each texel instead of writing whole values.
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Forget();
    width_ = w;
    height_ = h;
    // Not windowed: the back buffer is shown over the whole desktop, scaled
    // with its aspect kept, whatever rectangle the window asks for; the
    // pointer maps back into back-buffer pixels either way.
    sdl::SetFullScreen(window_, !params.Windowed);
    sdl::SetLogicalSize(window_, w, h);
    return complete;
}

// States every draw wants the same; sent again whenever the context may have
// been used by other drawing.
void GlBackend::ApplyFixedStates() {
    if (gl_.Known()) return;
    // Front faces are clockwise on screen; the image is not flipped on its way
    // to the window, so the winding seen by GL is the winding seen on screen.
    glFrontFace(GL_CW);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    gl_.MarkKnown();
}

// D3DCLEAR_STENCIL has nothing to clear: the back buffer has no stencil.
void GlBackend::Clear(const detail::DeviceState3D& state, std::uint32_t flags, D3DCOLOR color, float z,
                      std::uint32_t) {
    if (!sdl::MakeCurrent(window_)) return;
    Flush();
    // A frame starts with a clear: whatever drew with the context since the
    // last present (a menu, a dialog) may have changed any state.
    gl_.Forget();
    ApplyFixedStates();
    gl_.Framebuffer(fbo_);
    const D3DVIEWPORT9& vp = state.viewport;
    gl_.Viewport(static_cast<GLint>(vp.X), height_ - static_cast<GLint>(vp.Y) - static_cast<GLint>(vp.Height),
                 static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height), vp.MinZ, vp.MaxZ);
    gl_.Scissor(true);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        gl_.ColourMask();
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f, static_cast<float>(color & 0xFF) / 255.0f,
                     static_cast<float>(color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        gl_.DepthMask(true);
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    gl_.Scissor(false);
}

void GlBackend::Draw(const detail::DeviceState3D& state, const detail::DrawData& draw) {
    ProgramKey key;
    DescribeDraw(state, draw, height_, &key, &next_);
    if (gathering_ && std::memcmp(&next_, &batch_, sizeof next_) != 0) Flush();
    if (!gathering_) {
        gathering_ = true;
        batch_ = next_;
        batchKey_ = key;
        batchTexture_ = key.texture ? state.textures[0] : nullptr;
        batchStart_ = streamUsed_;
    }
    const std::uint32_t per = StagedPerPrimitive(draw.type);
    for (std::uint32_t first = 0; first < draw.primitiveCount;) {
        if (chunkUsed_ + per > kChunkVertices) Spill();
        const std::uint32_t count = std::min(draw.primitiveCount - first, (kChunkVertices - chunkUsed_) / per);
        StageVertices(state, draw, first, count, chunk_.data() + chunkUsed_);
        chunkUsed_ += count * per;
        first += count;
    }
}

// Sends the batch's GL state and uniforms (each only when it changed).
void GlBackend::ApplyBatchState(Program* program) {
    const BatchState& b = batch_;
    gl_.Framebuffer(fbo_);
    gl_.Viewport(b.viewport[0], b.viewport[1], b.viewport[2], b.viewport[3], b.depthRange[0], b.depthRange[1]);
    gl_.DepthTest(b.depthTest != 0);
    if (b.depthTest != 0) gl_.DepthFunc(b.depthFunc);
    gl_.DepthMask(b.depthMask != 0);
    gl_.Blend(b.blend != 0);
    if (b.blend != 0) gl_.BlendFunc(b.srcBlend, b.dstBlend, b.blendEquation);
    gl_.Cull(b.cull != 0);
    if (b.cull != 0) gl_.CullFace(b.cullFace);
    gl_.PolygonMode(b.polygonMode);
    gl_.Program(program->Name());
    if (batchKey_.screen) {
        program->Vec2(U_ViewportSize, b.viewportSize[0], b.viewportSize[1]);
    } else {
        program->Matrix(U_ViewProjection, b.viewProjection);
        program->Vec4(U_ViewDepth, b.viewDepth);
    }
    if (batchKey_.lighting) {
        program->Vec3(U_LightDirection, b.lightDirection[0], b.lightDirection[1], b.lightDirection[2]);
        program->Vec4(U_LightDiffuse, b.lightDiffuse);
        program->Vec4(U_LightAmbient, b.lightAmbient);
        program->Vec4(U_GlobalAmbient, b.globalAmbient);
        program->Vec4(U_MatDiffuse, b.matDiffuse);
        program->Vec4(U_MatAmbient, b.matAmbient);
        program->Vec4(U_MatEmissive, b.matEmissive);
    }
    if (batchKey_.fog != D3DFOG_NONE) {
        program->Float(U_FogStart, b.fogStart);
        program->Float(U_FogEnd, b.fogEnd);
        program->Float(U_FogDensity, b.fogDensity);
        program->Vec3(U_FogColor, b.fogColour[0], b.fogColour[1], b.fogColour[2]);
    }
    program->Float(U_AlphaRef, b.alphaRef);
    program->Vec4(U_TextureFactor, b.textureFactor);
    program->Int(U_Texture, 0);
    BindTexture();
}

void GlBackend::BindTexture() {
    if (batchTexture_ == nullptr) return;
    GpuTexture& gpu = textures_[batchTexture_->Id()];
    if (gpu.name == 0) glGenTextures(1, &gpu.name);
    gl_.Texture(gpu.name);
    if (gpu.version != batchTexture_->Version()) {
        // Texels are 0xAARRGGBB words: bytes B, G, R, A in memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(batchTexture_->Width()),
                     static_cast<GLsizei>(batchTexture_->Height()), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     batchTexture_->Texels());
        gpu.version = batchTexture_->Version();
    }
    const BatchState& b = batch_;
    if (gpu.minFilter != b.minFilter || gpu.magFilter != b.magFilter || gpu.wrapS != b.wrapS || gpu.wrapT != b.wrapT) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, b.minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, b.magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, b.wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, b.wrapT);
        gpu.minFilter = b.minFilter;
        gpu.magFilter = b.magFilter;
        gpu.wrapS = b.wrapS;
        gpu.wrapT = b.wrapT;
    }
}

// Writes the chunk behind what the stream buffer holds. When it does not fit,
// the batch's vertices written so far are drawn (a list drawn in two parts
// shows the same) and the chunk goes to the buffer's start.
void GlBackend::Spill() {
    if (chunkUsed_ == 0) return;
    if (!sdl::MakeCurrent(window_)) {
        chunkUsed_ = 0;
        return;
    }
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(chunkUsed_ * sizeof(StagedVertex));
    if (streamUsed_ + bytes > kStreamBytes) {
        DrawWritten();
        streamUsed_ = batchStart_ = 0;
    }
    gl_.ArrayBuffer(vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, streamUsed_, bytes, chunk_.data());
    streamUsed_ += bytes;
    chunkUsed_ = 0;
}

// Draws the batch's vertices in the stream buffer.
void GlBackend::DrawWritten() {
    const auto stride = static_cast<GLsizeiptr>(sizeof(StagedVertex));
    const GLsizeiptr count = (streamUsed_ - batchStart_) / stride;
    if (count == 0) return;
    ApplyFixedStates();
    Program* program = programs_.Get(batchKey_);
    if (program != nullptr) {
        ApplyBatchState(program);
        gl_.VertexArray(vao_);
        glDrawArrays(batch_.mode, static_cast<GLint>(batchStart_ / stride), static_cast<GLsizei>(count));
    }
    batchStart_ = streamUsed_;
}

void GlBackend::Flush() {
    if (!gathering_) return;
    gathering_ = false;
    Spill();
    if (sdl::MakeCurrent(window_)) DrawWritten();
    batchStart_ = streamUsed_;
    batchTexture_ = nullptr;
}

void GlBackend::ForgetTexture(std::uint64_t textureId) {
    auto it = textures_.find(textureId);
    if (it == textures_.end() && (batchTexture_ == nullptr || batchTexture_->Id() != textureId)) return;
    Flush();
    it = textures_.find(textureId);
    if (it == textures_.end()) return;
    if (sdl::MakeCurrent(window_)) {
        if (gl_.Known()) gl_.ForgetTexture(it->second.name);
        glDeleteTextures(1, &it->second.name);
    }
    textures_.erase(it);
}

void GlBackend::Pace() {
    // Where the swap does not wait for the display, wait out the rest of one
    // refresh period since the previous present.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / static_cast<Uint64>(DisplayRefreshRate());
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now - lastPresent_ < period) {
        const Uint64 target = lastPresent_ + period;
        while (now < target) {
            const Uint64 remainingMs = (target - now) * 1000 / frequency;
            if (remainingMs > 1) SDL_Delay(static_cast<Uint32>(remainingMs - 1));
            now = SDL_GetPerformanceCounter();
        }
        lastPresent_ = target;
    } else {
        lastPresent_ = now;
    }
}

// Clears to black what the picture does not cover of the whole drawable
// (width x height, the menu bar's strip too): the strips above, below, left
// and right of it. The picture's own rectangle is left alone, since the blit
// replaces every pixel of it; so a picture that fills the window costs no
// clear at all.
void ClearAroundPicture(int width, int height, const sdl::Viewport& picture) {
    const int top = picture.y + picture.height, right = picture.x + picture.width;
    const sdl::Viewport strips[4] = {{0, 0, width, picture.y},
                                     {0, top, width, height - top},
                                     {0, picture.y, picture.x, picture.height},
                                     {right, picture.y, width - right, picture.height}};
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    for (const sdl::Viewport& s : strips) {
        if (s.width <= 0 || s.height <= 0) continue;
        glScissor(s.x, s.y, s.width, s.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The back buffer into the window's default framebuffer: black around it,
// the picture scaled into the client area with its aspect kept.
void GlBackend::ShowBackBuffer() {
    const sdl::Viewport client = sdl::ClientViewport(window_);
    const sdl::Viewport picture = sdl::PictureViewport(window_, width_, height_);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(sdl::SdlWindowOf(window_), &drawableWidth, &drawableHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, client.x + client.width, client.y + client.height);
    ClearAroundPicture(drawableWidth, drawableHeight, picture);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    const bool sameSize = picture.width == width_ && picture.height == height_;
    glBlitFramebuffer(0, 0, width_, height_, picture.x, picture.y, picture.x + picture.width,
                      picture.y + picture.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    // The menu layer draws with the context too.
    gl_.Forget();
}

// The back buffer as the last captured frame, top row first.
void GlBackend::CaptureBackBuffer() {
    g_Capture.width = width_;
    g_Capture.height = height_;
    g_Capture.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t>& bottomUp = g_Capture.bottomUp;
    bottomUp.resize(g_Capture.rgba.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::memcpy(g_Capture.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * row, row);
    g_Capture.have = true;
}

// Modal loops show the last picture behind a menu or a box: the back buffer
// still holds it (nothing draws while they run), so no copy is kept. While
// frames are captured, each pass of the loop captures that picture.
void GlBackend::RedrawForModalLoop(Window* window) {
    for (GlBackend* backend : g_Backends) {
        if (backend->window_ != window || backend->fbo_ == 0) continue;
        if (g_Capture.on) backend->CaptureBackBuffer();
        backend->ShowBackBuffer();
    }
}

void GlBackend::Present(const detail::DeviceState3D&) {
    if (!sdl::MakeCurrent(window_)) return;
    Flush();
    if (g_Capture.on) CaptureBackBuffer();
    sdl::SettleScreenMode(window_);
    ShowBackBuffer();
    const Uint64 before = SDL_GetPerformanceCounter();
    sdl::FinishFrame(window_);
    const Uint64 swapTicks = SDL_GetPerformanceCounter() - before;
    ++g_Capture.presents;
    // A swap that waited for the vertical blank took a good part of a period.
    const Uint64 quarter = SDL_GetPerformanceFrequency() / static_cast<Uint64>(DisplayRefreshRate()) / 4;
    if (!g_Capture.pacing) {
        lastPresent_ = 0;
    } else if (swapTicks < quarter) {
        Pace();
    } else {
        lastPresent_ = SDL_GetPerformanceCounter();
    }
}

class GlDirect3D final : public Direct3D {
public:
    HResult GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE, D3DCAPS9* caps) override {
        if (caps == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        *caps = D3DCAPS9{};
        return S_OK;
    }
    HResult GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) override {
        if (mode == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
            *mode = D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8};
            return S_OK;
        }
        *mode = D3DDISPLAYMODE{static_cast<std::uint32_t>(desktop.w), static_cast<std::uint32_t>(desktop.h),
                               static_cast<std::uint32_t>(DisplayRefreshRate()), D3DFMT_X8R8G8B8};
        return S_OK;
    }
    HResult CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE, D3DFORMAT, D3DFORMAT backBuffer, bool) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        // The window's picture is always 32-bit.
        return backBuffer == D3DFMT_A8R8G8B8 || backBuffer == D3DFMT_X8R8G8B8 ? S_OK : D3DERR_NOTAVAILABLE;
    }
    HResult CreateDevice(std::uint32_t adapter, D3DDEVTYPE, Window* focusWindow, std::uint32_t,
                         D3DPRESENT_PARAMETERS* params, Device** out) override {
        if (out == nullptr || params == nullptr || adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        *out = nullptr;
        Window* window = params->hDeviceWindow != nullptr ? params->hDeviceWindow : focusWindow;
        if (window == nullptr) return D3DERR_INVALIDCALL;
        auto backend = std::make_unique<GlBackend>(window);
        if (!backend->Create()) return D3DERR_NOTAVAILABLE;
        auto* device = new (std::nothrow) detail::CommonDevice(std::move(backend), focusWindow);
        if (device == nullptr) return E_OUTOFMEMORY;
        if (!device->Initialise(params)) {
            delete device;
            return D3DERR_NOTAVAILABLE;
        }
        *out = device;
        return S_OK;
    }
};

}  // namespace

Direct3D* Direct3DCreate9(std::uint32_t sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION && sdkVersion != D3D_SDK_VERSION - 1) return nullptr;
    return new (std::nothrow) GlDirect3D();
}

namespace sdl {

void CaptureFrames3D(bool on) {
    g_Capture.on = on;
    if (!on) {
        g_Capture.have = false;
        g_Capture.rgba.clear();
        g_Capture.bottomUp.clear();
    }
}

bool LastFrame3D(int* width, int* height, std::vector<std::uint8_t>* rgba) {
    if (!g_Capture.have) return false;
    *width = g_Capture.width;
    *height = g_Capture.height;
    *rgba = g_Capture.rgba;
    return true;
}

std::uint64_t PresentCount3D() { return g_Capture.presents; }

std::size_t TextureCount3D() {
    detail::CommonDevice* device = detail::LiveDevice3D();
    if (device == nullptr) return 0;
    return static_cast<GlBackend*>(device->Backend())->TextureCount();
}

void SetPresentPacing3D(bool on) {
    g_Capture.pacing = on;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace sdl
}  // namespace plat
