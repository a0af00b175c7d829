// Shader programs of the OpenGL 3D device, written out for each combination
// of states: the fixed-function pipeline with every choice made in the source.
#include "sdl/video3d_gl_program.h"

#include <cstdio>
#include <string>

#include "common/video3d_device.h"
#include "platform/video3d.h"

namespace plat::sdl::gl3d {
namespace {

// Generates GLSL for a ProgramKey, builds it and keeps the result. ProgramCache::Get looks the
// packed key up and on a miss has Program::Build compile the texts from VertexSource and
// FragmentSource, which must declare the varyings between them alike. The setters then pass
// through Program::Same, which drops a value the program already holds. They act on whichever
// program GL has in use, so this one must be current when they are called. The names below follow
// the order of the Uniform enum, because Build looks locations up by index.
constexpr const char* kUniformNames[U_COUNT] = {
    "uViewProjection", "uViewDepth",  "uViewportSize",  "uLightDirection", "uLightDiffuse", "uLightAmbient",
    "uGlobalAmbient",  "uMatDiffuse", "uMatAmbient",    "uMatEmissive",    "uFogStart",     "uFogEnd",
    "uFogDensity",     "uFogColor",   "uTextureFactor", "uAlphaRef",       "uTexture",
};

// Declares the inputs for every key, used or not. A uniform the generated body doesn't use may
// have no location after linking, which Same allows for. The attribute locations have to match how
// the StagedVertex fields are bound.
const char* kVertexHead = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;   // in world space
layout(location = 2) in vec4 aColour;   // bytes B, G, R, A
layout(location = 3) in vec2 aTexCoord;
uniform mat4 uViewProjection;           // row-vector, uploaded transposed
uniform vec4 uViewDepth;
uniform vec2 uViewportSize;
uniform vec3 uLightDirection;
uniform vec4 uLightDiffuse;
uniform vec4 uLightAmbient;
uniform vec4 uGlobalAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatAmbient;
uniform vec4 uMatEmissive;
)";

// vColour is missing here because its flat qualifier depends on the key; FragmentSource adds it.
const char* kFragmentHead = R"(#version 330 core
in vec2 vTexCoord;
in float vDepth;
uniform sampler2D uTexture;
uniform vec4 uTextureFactor;
uniform float uAlphaRef;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 fragColour;
)";

std::string VertexSource(const ProgramKey& k) {
    std::string s = kVertexHead;
    s += k.flat ? "flat out vec4 vColour;\n" : "out vec4 vColour;\n";
    // The swizzle undoes the byte order: 0x80FF0000 arrives as (0, 0, 1, 0.5) and becomes (1, 0,
    // 0, 0.5).
    s += "out vec2 vTexCoord;\nout float vDepth;\nvoid main() {\n    vec4 vertexColour = aColour.bgra;\n";
    if (k.screen) {
        // Screen pixels: the device samples pixel (i, j) at whole numbers, GL at
        // i + 0.5. A shift a little short of half a pixel keeps edges on whole
        // numbers off GL's sample points, so that the device's rule (left and
        // top edges in, right and bottom out) holds whatever GL does on a tie.
        s += "    float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
             "    vec2 pixel = aPosition.xy + (0.5 - " +
             std::to_string(detail::SCREEN_PIXEL_NUDGE) +
             ");\n"
             "    vec2 ndc = vec2(pixel.x / uViewportSize.x * 2.0 - 1.0, 1.0 - pixel.y / uViewportSize.y * 2.0);\n"
             "    gl_Position = vec4(ndc * w, (2.0 * aPosition.z - 1.0) * w, w);\n"
             "    vDepth = aPosition.z;\n";
    } else {
        // The vector stands on the left because the matrices follow the row-vector convention.
        // Direct3D's clip depth runs from 0 to w and GL's from -w to w, hence 2z - w: z = 0 gives
        // -w and z = w gives w.
        s += "    vec4 world = aPosition;\n"
             "    vec4 clip = world * uViewProjection;\n"
             "    gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);\n"
             "    vDepth = dot(world, uViewDepth);\n";
    }
    if (k.lighting && !k.screen) {
        s += std::string("    vec4 diffuse = ") + (k.diffuseVertex ? "vertexColour" : "uMatDiffuse") + ";\n";
        s += std::string("    vec4 ambient = ") + (k.ambientVertex ? "vertexColour" : "uMatAmbient") + ";\n";
        s += std::string("    vec4 emissive = ") + (k.emissiveVertex ? "vertexColour" : "uMatEmissive") + ";\n";
        // Emission and global ambient apply even when no light is on.
        s += "    vec3 rgb = emissive.rgb + ambient.rgb * uGlobalAmbient.rgb;\n";
        if (k.lightOn) {
            s += "    vec3 n = aNormal;\n";
            // A format without normals stages zeros, and normalizing a zero vector is undefined,
            // so such a normal stays zero and gets no diffuse light.
            if (k.normalize) s += "    if (dot(n, n) > 0.0) n = normalize(n);\n";
            // The direction points away from the light, so it is negated: normal (0, 1, 0) under
            // light (0, -1, 0) gives 1. The max keeps faces turned away from subtracting light.
            s += "    float lambert = max(dot(n, -uLightDirection), 0.0);\n"
                 "    rgb += ambient.rgb * uLightAmbient.rgb + diffuse.rgb * uLightDiffuse.rgb * lambert;\n";
        }
        // Alpha comes from the diffuse source alone; lighting doesn't change it.
        s += "    vColour = vec4(clamp(rgb, 0.0, 1.0), diffuse.a);\n";
    } else {
        s += "    vColour = vertexColour;\n";
    }
    s += "    vTexCoord = aTexCoord;\n}\n";
    return s;
}

// In stage 0 no earlier stage has produced a result, so "current" is the diffuse colour.
std::string Arg(std::uint32_t arg) {
    if (arg == D3DTA_TEXTURE) return "texel";
    if (arg == D3DTA_TFACTOR) return "uTextureFactor";
    return "diffuse";  // diffuse, current
}

// Stage 0 without a texture: an operation that reads the texture passes the
// diffuse colour on, so untextured draws keep their vertex colour and alpha
// whatever the stage's operations (the default alpha operation selects the
// texture's).
bool ReadsTexture(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2) {
    // The select operations look at one argument only, so a texture named in the other doesn't
    // count: SELECTARG2 with texture and diffuse returns false.
    switch (op) {
        case D3DTOP_SELECTARG1: return arg1 == D3DTA_TEXTURE;
        case D3DTOP_SELECTARG2: return arg2 == D3DTA_TEXTURE;
        case D3DTOP_MODULATE:
        case D3DTOP_MODULATE2X:
        case D3DTOP_MODULATE4X:
        case D3DTOP_ADD: return arg1 == D3DTA_TEXTURE || arg2 == D3DTA_TEXTURE;
        default: return false;
    }
}

// Returns a vec4 expression from which FragmentSource takes either the colour or the alpha. The
// scaled and added forms can pass 1 and are clamped: 0.8 * 0.9 * 2 = 1.44 becomes 1. A plain
// product of values within 0..1 can't.
std::string Combine(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, bool texture) {
    if (!texture && ReadsTexture(op, arg1, arg2)) return "diffuse";
    const std::string a = Arg(arg1), b = Arg(arg2);
    switch (op) {
        case D3DTOP_SELECTARG1: return a;
        case D3DTOP_SELECTARG2: return b;
        case D3DTOP_MODULATE: return a + " * " + b;
        case D3DTOP_MODULATE2X: return "clamp(" + a + " * " + b + " * 2.0, 0.0, 1.0)";
        case D3DTOP_MODULATE4X: return "clamp(" + a + " * " + b + " * 4.0, 0.0, 1.0)";
        case D3DTOP_ADD: return "clamp(" + a + " + " + b + ", 0.0, 1.0)";
        default: return "diffuse";
    }
}

// Both sides are whole numbers from 0 to 255, which is what makes the equality tests dependable.
const char* Comparison(std::uint32_t func) {
    switch (func) {
        case D3DCMP_NEVER: return "false";
        case D3DCMP_LESS: return "a < uAlphaRef";
        case D3DCMP_EQUAL: return "a == uAlphaRef";
        case D3DCMP_LESSEQUAL: return "a <= uAlphaRef";
        case D3DCMP_GREATER: return "a > uAlphaRef";
        case D3DCMP_NOTEQUAL: return "a != uAlphaRef";
        case D3DCMP_GREATEREQUAL: return "a >= uAlphaRef";
        default: return "true";
    }
}

std::string FragmentSource(const ProgramKey& k) {
    std::string s = kFragmentHead;
    s += k.flat ? "flat in vec4 vColour;\n" : "in vec4 vColour;\n";
    s += "void main() {\n    vec4 diffuse = vColour;\n";
    s += k.texture ? "    vec4 texel = texture(uTexture, vTexCoord);\n" : "    vec4 texel = vec4(1.0);\n";
    s += "    vec4 colour = diffuse;\n";
    // Disabling the colour operation turns off the whole stage, alpha included, and the diffuse
    // colour passes through.
    if (k.colourOp != D3DTOP_DISABLE) {
        // The parentheses matter: without them .rgb would apply only to the last factor of a
        // product.
        s += "    colour.rgb = (" + Combine(k.colourOp, k.colourArg1, k.colourArg2, k.texture) + ").rgb;\n";
        s += "    colour.a = (" + Combine(k.alphaOp, k.alphaArg1, k.alphaArg2, k.texture) + ").a;\n";
    }
    if (k.alphaFunc != 0 && k.alphaFunc != D3DCMP_ALWAYS) {
        // Rounds alpha to the nearest of 256 steps before comparing: 0.5 becomes floor(127.5 +
        // 0.5) = 128.
        s += std::string("    float a = floor(colour.a * 255.0 + 0.5);\n    if (!(") + Comparison(k.alphaFunc) +
             ")) discard;\n";
    }
    // Fog by the depth of each pixel, not interpolated between vertices.
    if (k.fog != D3DFOG_NONE) {
        // View depth can be negative, depending on the handedness of the view matrix; fog needs
        // the distance.
        s += "    float d = abs(vDepth);\n";
        // f is the share of the pixel's own colour that remains. Linear fog from 10 to 50 at depth
        // 20 gives (50 - 20) / 40 = 0.75. Equal start and end would divide by zero, so they mean
        // no fog.
        if (k.fog == D3DFOG_LINEAR)
            s += "    float f = uFogEnd != uFogStart ? clamp((uFogEnd - d) / (uFogEnd - uFogStart), 0.0, 1.0) : 1.0;\n";
        else if (k.fog == D3DFOG_EXP)
            s += "    float f = clamp(exp(-uFogDensity * d), 0.0, 1.0);\n";
        else
            s += "    float f = clamp(exp(-(uFogDensity * d) * (uFogDensity * d)), 0.0, 1.0);\n";
        // Only the colour is mixed, so the alpha used for blending stays as the stage made it.
        s += "    colour.rgb = mix(uFogColor, colour.rgb, f);\n";
    }
    s += "    fragColour = colour;\n}\n";
    return s;
}

// Returns 0 after logging a failure, with the shader already deleted, so a caller has nothing to
// release.
GLuint Compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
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

}  // namespace

// The fields add up to 35 bits, which is why the key needs 64. Each choice that alters the
// generated source has to be packed here, or two different programs would share one cache entry.
std::uint64_t ProgramKey::Pack() const {
    std::uint64_t v = 0;
    // Shifts the earlier fields up and puts the new one below: adding 5 in 3 bits to 1 gives 8 + 5
    // = 13. Bits beyond the width are cut off, so the width must cover the field's whole range.
    auto put = [&v](std::uint64_t value, int bits) { v = (v << bits) | (value & ((1u << bits) - 1)); };
    put(screen, 1);
    put(lighting, 1);
    put(lightOn, 1);
    put(normalize, 1);
    put(diffuseVertex, 1);
    put(ambientVertex, 1);
    put(emissiveVertex, 1);
    put(fog, 2);
    put(texture, 1);
    put(colourOp, 4);
    put(colourArg1, 3);
    put(colourArg2, 3);
    put(alphaOp, 4);
    put(alphaArg1, 3);
    put(alphaArg2, 3);
    put(alphaFunc, 4);
    put(flat, 1);
    return v;
}

// Deleting the program needs its GL context to be current.
Program::~Program() {
    if (name_ != 0) glDeleteProgram(name_);
}

// Expects a fresh Program, since it overwrites name_.
bool Program::Build(const ProgramKey& key) {
    GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(key));
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource(key));
    // Both shaders are compiled before this check, so one attempt logs the errors of both, and
    // whichever succeeded is released.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    name_ = glCreateProgram();
    glAttachShader(name_, vs);
    glAttachShader(name_, fs);
    glLinkProgram(name_);
    // GL keeps attached shaders alive until the program goes, so they can be let go here even if
    // linking failed.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &ok);
    // name_ stays set after a failed link; the destructor deletes the program.
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "video3d: shader link failed\n");
        return false;
    }
    for (int u = 0; u < U_COUNT; ++u) location_[u] = glGetUniformLocation(name_, kUniformNames[u]);
    return true;
}

// Returns true when no GL call is needed. Otherwise it records the value at once and leaves the
// upload to the caller. The comparison is by bytes, and known_ makes the first value go through
// whatever values_ held. The record stays right only while these uniforms are set through this
// class.
bool Program::Same(Uniform u, const void* bytes, std::size_t size) {
    if (location_[u] < 0) return true;  // not used by this program
    unsigned char* kept = values_[u].data();
    if (known_[u] && std::memcmp(kept, bytes, size) == 0) return true;
    std::memcpy(kept, bytes, size);
    known_[u] = true;
    return false;
}

// Same has already noted the value as sent, so if another program were in use, GL would miss it
// and later calls with the same value would be skipped.
void Program::Int(Uniform u, GLint v) {
    if (!Same(u, &v, sizeof v)) glUniform1i(location_[u], v);
}
void Program::Float(Uniform u, float v) {
    if (!Same(u, &v, sizeof v)) glUniform1f(location_[u], v);
}
void Program::Vec2(Uniform u, float x, float y) {
    const float v[2] = {x, y};
    if (!Same(u, v, sizeof v)) glUniform2fv(location_[u], 1, v);
}
void Program::Vec3(Uniform u, float x, float y, float z) {
    const float v[3] = {x, y, z};
    if (!Same(u, v, sizeof v)) glUniform3fv(location_[u], 1, v);
}
void Program::Vec4(Uniform u, const float* v) {
    if (!Same(u, v, 4 * sizeof(float))) glUniform4fv(location_[u], 1, v);
}
// GL_TRUE makes GL read the 16 floats row by row, as D3DXMATRIX stores them.
void Program::Matrix(Uniform u, const float* m16) {
    if (!Same(u, m16, 16 * sizeof(float))) glUniformMatrix4fv(location_[u], 1, GL_TRUE, m16);
}

// A failed build is stored as null, so it is neither retried nor logged again on each draw;
// callers must handle a null result. The cache owns the program, and the returned pointer holds
// for as long as its entry does.
Program* ProgramCache::Get(const ProgramKey& key) {
    const std::uint64_t packed = key.Pack();
    auto it = programs_.find(packed);
    if (it != programs_.end()) return it->second.get();
    auto program = std::make_unique<Program>();
    if (!program->Build(key)) program.reset();
    Program* result = program.get();
    programs_.emplace(packed, std::move(program));
    return result;
}

}  // namespace plat::sdl::gl3d
