// What the OpenGL 3D device last told GL, so that a draw sends only what
// changed since the draw before it: the fixed GL state it touches, kept until
// other drawing (such as the menu layer) may have changed it.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace plat::sdl::gl3d {

// GL context state the device sets, as last set. Forget() after anything
// else may have drawn with the context; every setter then sends again.
class StateCache {
public:
    void Forget() {
        known_ = false;
        flags_ = 0;
    }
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
