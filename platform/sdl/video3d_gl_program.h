// The OpenGL 3D device's shader programs: one per combination of the
// fixed-function states in use (screen or world vertices, lighting and where
// its colours come from, fog mode, texture stage 0's operations, alpha test,
// flat shading), generated from one source with those choices written in, so
// that no shader branches on a state. Each program keeps the values last sent
// to its uniforms.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace plat::sdl::gl3d {

// The states a program is made for, packed into one number.
struct ProgramKey {
    bool screen = false;  // vertices in screen pixels (no transform, no lighting)
    bool lighting = false;
    bool lightOn = false;  // the directional light takes part
    bool normalize = false;
    bool diffuseVertex = false;  // material colours taken from the vertex colour
    bool ambientVertex = false;
    bool emissiveVertex = false;
    std::uint32_t fog = 0;  // 0 none, 1 exp, 2 exp2, 3 linear
    bool texture = false;
    std::uint32_t colourOp = 0, colourArg1 = 0, colourArg2 = 0;
    std::uint32_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    std::uint32_t alphaFunc = 0;  // 0: no alpha test, else the comparison
    bool flat = false;

    std::uint64_t Pack() const;
};

// The uniforms of the generated programs.
enum Uniform : int {
    U_ViewProjection,  // world -> clip
    U_ViewDepth,       // world -> view depth (a column of the view matrix)
    U_ViewportSize,
    U_LightDirection,
    U_LightDiffuse,
    U_LightAmbient,
    U_GlobalAmbient,
    U_MatDiffuse,
    U_MatAmbient,
    U_MatEmissive,
    U_FogStart,
    U_FogEnd,
    U_FogDensity,
    U_FogColor,
    U_TextureFactor,
    U_AlphaRef,
    U_Texture,
    U_COUNT
};

// Attribute locations of the device's one vertex layout (see StagedVertex).
enum : GLuint { A_Position = 0, A_Normal = 1, A_Colour = 2, A_TexCoord = 3 };

class Program {
public:
    ~Program();
    // Compiles and links the program for the key; false (with a line on
    // stderr) when the driver refuses it.
    bool Build(const ProgramKey& key);
    GLuint Name() const { return name_; }

    void Int(Uniform u, GLint v);
    void Float(Uniform u, float v);
    void Vec2(Uniform u, float x, float y);
    void Vec3(Uniform u, float x, float y, float z);
    void Vec4(Uniform u, const float* v);
    // A row-vector matrix, sent transposed.
    void Matrix(Uniform u, const float* m16);

private:
    bool Same(Uniform u, const void* bytes, std::size_t size);

    GLuint name_ = 0;
    std::array<GLint, U_COUNT> location_{};
    std::array<bool, U_COUNT> known_{};
    std::array<std::array<unsigned char, 16 * sizeof(float)>, U_COUNT> values_{};
};

// Programs made so far, by key; made on first use.
class ProgramCache {
public:
    // The program for the key, or null when it cannot be built.
    Program* Get(const ProgramKey& key);
    void Clear() { programs_.clear(); }

private:
    std::unordered_map<std::uint64_t, std::unique_ptr<Program>> programs_;
};

}  // namespace plat::sdl::gl3d
