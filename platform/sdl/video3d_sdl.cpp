// The OpenGL 3D device: draws into a back buffer of its own (a framebuffer
// object the size of the device's back buffer) with one shader pair, and on
// Present scales it into the window's client area and swaps, paced to the
// display.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>

#include "common/video3d_device.h"
#include "platform/video3d.h"
#include "sdl/sdl_window.h"
#include "platform/sdl_backend.h"
#include "sdl/video3d_gl_shader.h"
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

GLuint CompileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "video3d: shader compile failed: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLenum BlendFactor(std::uint32_t blend) {
    switch (blend) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

GLenum CompareFunc(std::uint32_t cmp) {
    switch (cmp) {
        case D3DCMP_NEVER: return GL_NEVER;
        case D3DCMP_LESS: return GL_LESS;
        case D3DCMP_EQUAL: return GL_EQUAL;
        case D3DCMP_LESSEQUAL: return GL_LEQUAL;
        case D3DCMP_GREATER: return GL_GREATER;
        case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
        default: return GL_ALWAYS;
    }
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
    switch (type) {
        case D3DPT_POINTLIST: return GL_POINTS;
        case D3DPT_LINELIST: return GL_LINES;
        case D3DPT_LINESTRIP: return GL_LINE_STRIP;
        case D3DPT_TRIANGLELIST: return GL_TRIANGLES;
        case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

GLint AddressMode(std::uint32_t mode) {
    switch (mode) {
        case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
        default: return GL_REPEAT;
    }
}

using namespace sdl::gl3d;

void SetColour(UniformCache& uniforms, Uniform u, const D3DCOLORVALUE& c) { uniforms.Vec4(u, c.r, c.g, c.b, c.a); }
void SetColour(UniformCache& uniforms, Uniform u, D3DCOLOR c) {
    uniforms.Vec4(u, static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f);
}

// Vertices of every draw go one after another into one buffer of this size;
// when it is full it gets fresh storage and filling starts again at its start.
constexpr GLsizeiptr kStreamBytes = GLsizeiptr{4} << 20;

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
        bool sampled = false;  // the sampler parameters below have been set
        GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    };
    void ApplyViewport(const D3DVIEWPORT9& vp);
    void ApplyFixedStates();
    void ApplyStates(const detail::DeviceState3D& state, const detail::DrawData& draw);
    void BindTexture(const detail::DeviceState3D& state);
    GLint StreamVertices(const detail::DrawData& draw);
    void ApplyVertexLayout(std::uint32_t fvf, std::uint32_t stride);
    void Pace();
    void ShowBackBuffer();
    static void RedrawForModalLoop(Window* window);

    Window* window_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    UniformCache uniforms_;
    StateCache gl_;
    GLsizeiptr streamSize_ = 0, streamUsed_ = 0;
    bool layoutKnown_ = false;
    std::uint32_t layoutFvf_ = 0, layoutStride_ = 0;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    Uint64 lastPresent_ = 0;
};

GlBackend::~GlBackend() {
    g_Backends.erase(std::remove(g_Backends.begin(), g_Backends.end(), this), g_Backends.end());
    if (g_Backends.empty()) sdl::SetFrameRedraw(window_, nullptr);
    if (!sdl::MakeCurrent(window_)) return;
    for (auto& entry : textures_) glDeleteTextures(1, &entry.second.name);
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlBackend::Create() {
    if (!sdl::MakeCurrent(window_)) return false;
    GLuint vs = CompileShader(GL_VERTEX_SHADER, sdl::gl3d::kVertexShader);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, sdl::gl3d::kFragmentShader);
    if (vs == 0 || fs == 0) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "video3d: shader link failed\n");
        return false;
    }
    uniforms_.Attach(program_);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
    streamSize_ = kStreamBytes;
    streamUsed_ = 0;
    gl_.Forget();
    SDL_GL_SetSwapInterval(g_Capture.pacing ? 1 : 0);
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
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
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

void GlBackend::ApplyViewport(const D3DVIEWPORT9& vp) {
    const GLint y = height_ - static_cast<GLint>(vp.Y) - static_cast<GLint>(vp.Height);
    gl_.Viewport(static_cast<GLint>(vp.X), y, static_cast<GLsizei>(vp.Width), static_cast<GLsizei>(vp.Height), vp.MinZ,
                 vp.MaxZ);
}

// States every draw wants the same; sent again whenever the context may have
// been used by other drawing.
void GlBackend::ApplyFixedStates() {
    if (gl_.Known()) return;
    // Front faces are clockwise on screen; the image is not flipped on its way
    // to the window, so the winding seen by GL is the winding seen on screen.
    glFrontFace(GL_CW);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    layoutKnown_ = false;
    gl_.MarkKnown();
}

void GlBackend::Clear(const detail::DeviceState3D& state, std::uint32_t flags, D3DCOLOR color, float z,
                      std::uint32_t stencil) {
    if (!sdl::MakeCurrent(window_)) return;
    // A frame starts with a clear: whatever drew with the context since the
    // last present (a menu, a dialog) may have changed any state.
    gl_.Forget();
    ApplyFixedStates();
    gl_.Framebuffer(fbo_);
    ApplyViewport(state.viewport);
    gl_.Scissor(true);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        gl_.ColourMask();
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        gl_.DepthMask(true);
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    gl_.Scissor(false);
}

void GlBackend::BindTexture(const detail::DeviceState3D& state) {
    const Texture* texture = state.textures[0];
    const bool has = texture != nullptr && texture->Width() > 0 && texture->Height() > 0;
    uniforms_.Int(U_HasTexture, has ? 1 : 0);
    if (!has) return;
    GpuTexture& gpu = textures_[texture->Id()];
    if (gpu.name == 0) glGenTextures(1, &gpu.name);
    gl_.Texture(gpu.name);
    if (gpu.version != texture->Version()) {
        // Texels are 0xAARRGGBB words: bytes B, G, R, A in memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(texture->Width()),
                     static_cast<GLsizei>(texture->Height()), 0, GL_BGRA, GL_UNSIGNED_BYTE, texture->Texels());
        gpu.version = texture->Version();
    }
    const std::uint32_t* ss = state.samplerStates[0];
    const GLint minFilter = ss[D3DSAMP_MINFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    const GLint magFilter = ss[D3DSAMP_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
    const GLint wrapS = AddressMode(ss[D3DSAMP_ADDRESSU]), wrapT = AddressMode(ss[D3DSAMP_ADDRESSV]);
    if (!gpu.sampled || gpu.minFilter != minFilter || gpu.magFilter != magFilter || gpu.wrapS != wrapS ||
        gpu.wrapT != wrapT) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
        gpu.sampled = true;
        gpu.minFilter = minFilter;
        gpu.magFilter = magFilter;
        gpu.wrapS = wrapS;
        gpu.wrapT = wrapT;
    }
    uniforms_.Int(U_Texture, 0);
}

void GlBackend::ApplyStates(const detail::DeviceState3D& state, const detail::DrawData& draw) {
    const std::uint32_t* rs = state.renderStates;
    const bool depthTest = rs[D3DRS_ZENABLE] != D3DZB_FALSE;
    gl_.DepthTest(depthTest);
    if (depthTest) gl_.DepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
    gl_.DepthMask(rs[D3DRS_ZWRITEENABLE] != 0);
    const bool blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
    gl_.Blend(blend);
    if (blend) {
        const std::uint32_t op = rs[D3DRS_BLENDOP];
        gl_.BlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]),
                      op == D3DBLENDOP_SUBTRACT      ? GL_FUNC_SUBTRACT
                      : op == D3DBLENDOP_REVSUBTRACT ? GL_FUNC_REVERSE_SUBTRACT
                                                     : GL_FUNC_ADD);
    }
    const bool cull = rs[D3DRS_CULLMODE] != D3DCULL_NONE;
    gl_.Cull(cull);
    if (cull) gl_.CullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
    gl_.PolygonMode(rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                    : rs[D3DRS_FILLMODE] == D3DFILL_POINT   ? GL_POINT
                                                            : GL_FILL);

    uniforms_.Matrix(U_World, &state.world.m[0][0]);
    uniforms_.Matrix(U_View, &state.view.m[0][0]);
    uniforms_.Matrix(U_Projection, &state.projection.m[0][0]);
    const bool preTransformed = (draw.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    uniforms_.Int(U_PreTransformed, preTransformed ? 1 : 0);
    uniforms_.Vec2(U_ViewportSize, static_cast<float>(state.viewport.Width),
                   static_cast<float>(state.viewport.Height));
    uniforms_.Int(U_HasDiffuse, (draw.fvf & D3DFVF_DIFFUSE) ? 1 : 0);
    uniforms_.Int(U_Lighting, rs[D3DRS_LIGHTING] ? 1 : 0);
    uniforms_.Int(U_Normalize, rs[D3DRS_NORMALIZENORMALS] ? 1 : 0);
    uniforms_.Int(U_ColorVertex, rs[D3DRS_COLORVERTEX] ? 1 : 0);
    uniforms_.Int(U_DiffuseSource, rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1 ? 1 : 0);
    uniforms_.Int(U_AmbientSource, rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1 ? 1 : 0);
    uniforms_.Int(U_EmissiveSource, rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1 ? 1 : 0);
    const D3DLIGHT9& light = state.lights[0];
    uniforms_.Int(U_LightOn, state.lightEnabled[0] && light.Type == D3DLIGHT_DIRECTIONAL ? 1 : 0);
    D3DXVECTOR3 direction;
    D3DXVec3Normalize(&direction, &light.Direction);
    uniforms_.Vec3(U_LightDirection, direction.x, direction.y, direction.z);
    SetColour(uniforms_, U_LightDiffuse, light.Diffuse);
    SetColour(uniforms_, U_LightAmbient, light.Ambient);
    SetColour(uniforms_, U_GlobalAmbient, rs[D3DRS_AMBIENT]);
    SetColour(uniforms_, U_MatDiffuse, state.material.Diffuse);
    SetColour(uniforms_, U_MatAmbient, state.material.Ambient);
    SetColour(uniforms_, U_MatEmissive, state.material.Emissive);

    const bool fogOn = rs[D3DRS_FOGENABLE] != 0;
    const std::uint32_t fogMode = rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
    uniforms_.Int(U_FogOn, fogOn && fogMode != D3DFOG_NONE ? 1 : 0);
    uniforms_.Int(U_FogMode, fogOn ? static_cast<GLint>(fogMode) : 0);
    uniforms_.Float(U_FogStart, StateToFloat(rs[D3DRS_FOGSTART]));
    uniforms_.Float(U_FogEnd, StateToFloat(rs[D3DRS_FOGEND]));
    uniforms_.Float(U_FogDensity, StateToFloat(rs[D3DRS_FOGDENSITY]));
    const D3DCOLOR fog = rs[D3DRS_FOGCOLOR];
    uniforms_.Vec3(U_FogColor, static_cast<float>((fog >> 16) & 0xFF) / 255.0f,
                   static_cast<float>((fog >> 8) & 0xFF) / 255.0f, static_cast<float>(fog & 0xFF) / 255.0f);

    uniforms_.Int(U_Flat, rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0);
    const std::uint32_t* ts = state.stageStates[0];
    uniforms_.Int(U_ColorOp, static_cast<GLint>(ts[D3DTSS_COLOROP]));
    uniforms_.Int(U_ColorArg1, static_cast<GLint>(ts[D3DTSS_COLORARG1] & 0xF));
    uniforms_.Int(U_ColorArg2, static_cast<GLint>(ts[D3DTSS_COLORARG2] & 0xF));
    uniforms_.Int(U_AlphaOp, static_cast<GLint>(ts[D3DTSS_ALPHAOP]));
    uniforms_.Int(U_AlphaArg1, static_cast<GLint>(ts[D3DTSS_ALPHAARG1] & 0xF));
    uniforms_.Int(U_AlphaArg2, static_cast<GLint>(ts[D3DTSS_ALPHAARG2] & 0xF));
    SetColour(uniforms_, U_TextureFactor, rs[D3DRS_TEXTUREFACTOR]);
    uniforms_.Int(U_AlphaTest, rs[D3DRS_ALPHATESTENABLE] ? 1 : 0);
    uniforms_.Int(U_AlphaFunc, static_cast<GLint>(rs[D3DRS_ALPHAFUNC]));
    uniforms_.Float(U_AlphaRef, static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF));
    BindTexture(state);
}

// Copies the draw's vertices behind those of the draws before it, starting on
// a whole vertex so the attribute pointers need not move; returns the index
// of its first vertex in the buffer.
GLint GlBackend::StreamVertices(const detail::DrawData& draw) {
    const GLsizeiptr stride = static_cast<GLsizeiptr>(draw.stride);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(draw.vertexCount - 1) * stride + FvfVertexSize(draw.fvf);
    gl_.ArrayBuffer(vbo_);
    GLsizeiptr offset = (streamUsed_ + stride - 1) / stride * stride;
    if (offset + bytes > streamSize_) {
        // Fresh storage: the draws already made keep the old one.
        if (bytes > streamSize_) streamSize_ = bytes;
        glBufferData(GL_ARRAY_BUFFER, streamSize_, nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, draw.vertices);
    streamUsed_ = offset + bytes;
    return static_cast<GLint>(offset / stride);
}

// Points the attributes at the stream buffer for vertices of this format.
void GlBackend::ApplyVertexLayout(std::uint32_t fvf, std::uint32_t strideBytes) {
    if (layoutKnown_ && layoutFvf_ == fvf && layoutStride_ == strideBytes) return;
    const GLsizei stride = static_cast<GLsizei>(strideBytes);
    std::uintptr_t offset = 0;
    const bool rhw = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, rhw ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += rhw ? 16 : 12;
    if (fvf & D3DFVF_NORMAL) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += 12;
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
    }
    if (fvf & D3DFVF_DIFFUSE) {
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offset));
        offset += 4;
    } else {
        glDisableVertexAttribArray(2);
        glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (fvf & D3DFVF_SPECULAR) offset += 4;
    if ((fvf & D3DFVF_TEXCOUNT_MASK) != 0) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    } else {
        glDisableVertexAttribArray(3);
        glVertexAttrib2f(3, 0.0f, 0.0f);
    }
    layoutKnown_ = true;
    layoutFvf_ = fvf;
    layoutStride_ = strideBytes;
}

void GlBackend::Draw(const detail::DeviceState3D& state, const detail::DrawData& draw) {
    if (!sdl::MakeCurrent(window_)) return;
    ApplyFixedStates();
    gl_.Framebuffer(fbo_);
    ApplyViewport(state.viewport);
    gl_.Program(program_);
    ApplyStates(state, draw);
    gl_.VertexArray(vao_);
    const GLint first = StreamVertices(draw);
    ApplyVertexLayout(draw.fvf, draw.stride);
    glDrawArrays(PrimitiveMode(draw.type), first, static_cast<GLsizei>(draw.vertexCount));
}

void GlBackend::ForgetTexture(std::uint64_t textureId) {
    auto it = textures_.find(textureId);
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

// The back buffer into the window's default framebuffer: black around it,
// the picture scaled into the client area with its aspect kept.
void GlBackend::ShowBackBuffer() {
    const sdl::Viewport client = sdl::ClientViewport(window_);
    const sdl::Viewport picture = sdl::PictureViewport(window_, width_, height_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, client.x + client.width, client.y + client.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    const bool sameSize = picture.width == width_ && picture.height == height_;
    glBlitFramebuffer(0, 0, width_, height_, picture.x, picture.y, picture.x + picture.width,
                      picture.y + picture.height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    // The menu layer draws with the context too.
    gl_.Forget();
}

// Modal loops show the last picture behind a menu or a box: the back buffer
// still holds it (nothing draws while they run), so no copy is kept.
void GlBackend::RedrawForModalLoop(Window* window) {
    for (GlBackend* backend : g_Backends) {
        if (backend->window_ == window && backend->fbo_ != 0) backend->ShowBackBuffer();
    }
}

void GlBackend::Present(const detail::DeviceState3D&) {
    if (!sdl::MakeCurrent(window_)) return;
    if (g_Capture.on) {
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
