// What the OpenGL 3D device last told GL, so that a draw sends only what
// changed since the draw before it: the fixed GL state it touches (kept until
// other drawing, such as the menu layer, may have changed it) and the values
// of the shader's uniforms (kept for the life of the program object, which
// nothing else uses).
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace plat::sdl::gl3d {

// The shader's uniforms, in the order of kUniformNames.
enum Uniform : int {
    U_World,
    U_View,
    U_Projection,
    U_PreTransformed,
    U_ViewportSize,
    U_HasDiffuse,
    U_Lighting,
    U_Normalize,
    U_ColorVertex,
    U_DiffuseSource,
    U_AmbientSource,
    U_EmissiveSource,
    U_LightOn,
    U_LightDirection,
    U_LightDiffuse,
    U_LightAmbient,
    U_GlobalAmbient,
    U_MatDiffuse,
    U_MatAmbient,
    U_MatEmissive,
    U_FogOn,
    U_FogMode,
    U_FogStart,
    U_FogEnd,
    U_FogDensity,
    U_FogColor,
    U_Flat,
    U_HasTexture,
    U_Texture,
    U_ColorOp,
    U_ColorArg1,
    U_ColorArg2,
    U_AlphaOp,
    U_AlphaArg1,
    U_AlphaArg2,
    U_TextureFactor,
    U_AlphaTest,
    U_AlphaFunc,
    U_AlphaRef,
    U_COUNT
};

inline constexpr const char* kUniformNames[U_COUNT] = {
    "uWorld",         "uView",          "uProjection",    "uPreTransformed", "uViewportSize", "uHasDiffuse",
    "uLighting",      "uNormalize",     "uColorVertex",   "uDiffuseSource",  "uAmbientSource", "uEmissiveSource",
    "uLightOn",       "uLightDirection", "uLightDiffuse", "uLightAmbient",   "uGlobalAmbient", "uMatDiffuse",
    "uMatAmbient",    "uMatEmissive",   "uFogOn",         "uFogMode",        "uFogStart",      "uFogEnd",
    "uFogDensity",    "uFogColor",      "uFlat",          "uHasTexture",     "uTexture",       "uColorOp",
    "uColorArg1",     "uColorArg2",     "uAlphaOp",       "uAlphaArg1",      "uAlphaArg2",     "uTextureFactor",
    "uAlphaTest",     "uAlphaFunc",     "uAlphaRef",
};

// The uniforms of one linked program with the values last sent to them.
class UniformCache {
public:
    // Looks every location up once; values are unknown until first sent.
    void Attach(GLuint program) {
        for (int u = 0; u < U_COUNT; ++u) {
            location_[u] = glGetUniformLocation(program, kUniformNames[u]);
            known_[u] = false;
        }
    }
    void Int(Uniform u, GLint v) {
        if (Same(u, &v, sizeof v)) return;
        glUniform1i(location_[u], v);
    }
    void Float(Uniform u, float v) {
        if (Same(u, &v, sizeof v)) return;
        glUniform1f(location_[u], v);
    }
    void Vec2(Uniform u, float x, float y) {
        const float v[2] = {x, y};
        if (Same(u, v, sizeof v)) return;
        glUniform2fv(location_[u], 1, v);
    }
    void Vec3(Uniform u, float x, float y, float z) {
        const float v[3] = {x, y, z};
        if (Same(u, v, sizeof v)) return;
        glUniform3fv(location_[u], 1, v);
    }
    void Vec4(Uniform u, float x, float y, float z, float w) {
        const float v[4] = {x, y, z, w};
        if (Same(u, v, sizeof v)) return;
        glUniform4fv(location_[u], 1, v);
    }
    // A row-vector matrix, sent transposed.
    void Matrix(Uniform u, const float* m16) {
        if (Same(u, m16, 16 * sizeof(float))) return;
        glUniformMatrix4fv(location_[u], 1, GL_TRUE, m16);
    }

private:
    // True when the uniform already holds these bytes; otherwise keeps them.
    bool Same(Uniform u, const void* bytes, std::size_t size) {
        unsigned char* kept = values_[u].data();
        if (known_[u] && std::memcmp(kept, bytes, size) == 0) return true;
        std::memcpy(kept, bytes, size);
        known_[u] = true;
        return false;
    }

    std::array<GLint, U_COUNT> location_{};
    std::array<bool, U_COUNT> known_{};
    std::array<std::array<unsigned char, 16 * sizeof(float)>, U_COUNT> values_{};
};

// GL context state the device sets, as last set. Forget() after anything
// else may have drawn with the context; every setter then sends again.
class StateCache {
public:
    void Forget() { known_ = false; flags_ = 0; }
    bool Known() const { return known_; }
    void MarkKnown() { known_ = true; }

    void Framebuffer(GLuint fbo) {
        if (Change(kFramebuffer, fbo_, fbo)) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    }
    void Program(GLuint program) {
        if (Change(kProgram, program_, program)) glUseProgram(program);
    }
    void VertexArray(GLuint vao) {
        if (Change(kVertexArray, vao_, vao)) glBindVertexArray(vao);
    }
    void ArrayBuffer(GLuint vbo) {
        if (Change(kArrayBuffer, vbo_, vbo)) glBindBuffer(GL_ARRAY_BUFFER, vbo);
    }
    void Texture(GLuint name) {
        if (Change(kTexture, texture_, name)) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, name);
        }
    }
    // A texture name about to be deleted is no longer bound.
    void ForgetTexture(GLuint name) {
        if (texture_ == name) flags_ &= ~kTexture;
    }
    void Viewport(GLint x, GLint y, GLsizei w, GLsizei h, float minZ, float maxZ) {
        const std::array<GLint, 4> rect{x, y, w, h};
        if (Change(kViewport, viewport_, rect)) {
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
        }
        const std::array<float, 2> range{minZ, maxZ};
        if (Change(kDepthRange, depthRange_, range)) glDepthRange(minZ, maxZ);
    }
    void Scissor(bool on) { Enable(kScissorTest, scissor_, on, GL_SCISSOR_TEST); }
    void DepthTest(bool on) { Enable(kDepthTest, depthTest_, on, GL_DEPTH_TEST); }
    void DepthFunc(GLenum func) {
        if (Change(kDepthFunc, depthFunc_, func)) glDepthFunc(func);
    }
    void DepthMask(bool on) {
        if (Change(kDepthMask, depthMask_, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    void Blend(bool on) { Enable(kBlend, blend_, on, GL_BLEND); }
    void BlendFunc(GLenum src, GLenum dst, GLenum equation) {
        const std::array<GLenum, 3> blend{src, dst, equation};
        if (Change(kBlendFunc, blendFunc_, blend)) {
            glBlendFunc(src, dst);
            glBlendEquation(equation);
        }
    }
    void Cull(bool on) { Enable(kCull, cull_, on, GL_CULL_FACE); }
    void CullFace(GLenum face) {
        if (Change(kCullFace, cullFace_, face)) glCullFace(face);
    }
    void PolygonMode(GLenum mode) {
        if (Change(kPolygonMode, polygonMode_, mode)) glPolygonMode(GL_FRONT_AND_BACK, mode);
    }
    void ColourMask() {
        if (Change(kColourMask, colourMask_, true)) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

private:
    enum : std::uint32_t {
        kFramebuffer = 1u << 0,
        kProgram = 1u << 1,
        kVertexArray = 1u << 2,
        kArrayBuffer = 1u << 3,
        kTexture = 1u << 4,
        kViewport = 1u << 5,
        kDepthRange = 1u << 6,
        kScissorTest = 1u << 7,
        kDepthTest = 1u << 8,
        kDepthFunc = 1u << 9,
        kDepthMask = 1u << 10,
        kBlend = 1u << 11,
        kBlendFunc = 1u << 12,
        kCull = 1u << 13,
        kCullFace = 1u << 14,
        kPolygonMode = 1u << 15,
        kColourMask = 1u << 16,
    };
    // Keeps the value; true when GL must be told (unknown or different).
    template <typename T>
    bool Change(std::uint32_t flag, T& kept, const T& value) {
        if ((flags_ & flag) != 0 && kept == value) return false;
        kept = value;
        flags_ |= flag;
        return true;
    }
    void Enable(std::uint32_t flag, bool& kept, bool on, GLenum cap) {
        if (!Change(flag, kept, on)) return;
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
    }

    bool known_ = false;
    std::uint32_t flags_ = 0;
    GLuint fbo_ = 0, program_ = 0, vao_ = 0, vbo_ = 0, texture_ = 0;
    std::array<GLint, 4> viewport_{};
    std::array<float, 2> depthRange_{};
    bool scissor_ = false, depthTest_ = false, depthMask_ = false, blend_ = false, cull_ = false, colourMask_ = false;
    GLenum depthFunc_ = 0, cullFace_ = 0, polygonMode_ = 0;
    std::array<GLenum, 3> blendFunc_{};
};

}  // namespace plat::sdl::gl3d
