// The one shader pair of the OpenGL 3D device: the fixed-function pipeline
// the programs use (transforms, one directional light with material, linear
// or exponential fog, flat or smooth colours, texture stage 0, alpha test).
#pragma once

namespace plat::sdl::gl3d {

// Both vertex paths end in GL clip space, where depth runs from -w to w. The incoming depth runs
// from 0 to w, hence 2z - w: 0 becomes -w and w stays w. For screen vertices, position.w holds
// 1/w, with 0 read as w = 1. Multiplying by w cancels GL's later divide yet keeps interpolation
// perspective-correct. At width 640, x = 0 gives 0.5 / 640 * 2 - 1 = -0.9984, the centre of the
// leftmost column; y is flipped. vFog is the share of unfogged colour: linear fog from 10 to 20
// gives 0.5 at distance 15, and equal start and end give 1, avoiding a zero division.
inline constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;   // bytes B, G, R, A
layout(location = 3) in vec2 aTexCoord;

uniform mat4 uWorld;        // row-vector matrices, uploaded transposed
uniform mat4 uView;
uniform mat4 uProjection;
uniform bool uPreTransformed;
uniform vec2 uViewportSize;
uniform bool uHasDiffuse;
uniform bool uLighting;
uniform bool uNormalize;
uniform bool uColorVertex;
uniform int uDiffuseSource;   // 0 material, 1 vertex colour
uniform int uAmbientSource;
uniform int uEmissiveSource;
uniform bool uLightOn;
uniform vec3 uLightDirection;
uniform vec4 uLightDiffuse;
uniform vec4 uLightAmbient;
uniform vec4 uGlobalAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatAmbient;
uniform vec4 uMatEmissive;
uniform int uFogMode;         // 0 none, 1 exp, 2 exp2, 3 linear
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;

out vec4 vColor;
flat out vec4 vFlatColor;
out vec2 vTexCoord;
out float vFog;

vec4 Source(int source, vec4 material, vec4 vertexColour) {
    return (source == 1 && uColorVertex && uHasDiffuse) ? vertexColour : material;
}

void main() {
    vec4 vertexColour = uHasDiffuse ? aDiffuse.bgra : vec4(1.0);
    float viewDepth;
    if (uPreTransformed) {
        float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;
        // Screen pixels: the device samples pixel (i, j) at whole numbers, GL at i + 0.5.
        vec2 pixel = aPosition.xy + 0.5;
        vec2 ndc = vec2(pixel.x / uViewportSize.x * 2.0 - 1.0, 1.0 - pixel.y / uViewportSize.y * 2.0);
        gl_Position = vec4(ndc * w, (2.0 * aPosition.z - 1.0) * w, w);
        viewDepth = aPosition.z;
    } else {
        vec4 world = vec4(aPosition.xyz, 1.0) * uWorld;
        vec4 view = world * uView;
        vec4 clip = view * uProjection;
        gl_Position = vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
        viewDepth = view.z;
    }
    vec4 colour = vertexColour;
    if (uLighting && !uPreTransformed) {
        vec4 diffuse = Source(uDiffuseSource, uMatDiffuse, vertexColour);
        vec4 ambient = Source(uAmbientSource, uMatAmbient, vertexColour);
        vec4 emissive = Source(uEmissiveSource, uMatEmissive, vertexColour);
        vec3 rgb = emissive.rgb + ambient.rgb * uGlobalAmbient.rgb;
        if (uLightOn) {
            vec3 n = (vec4(aNormal, 0.0) * uWorld).xyz;
            if (uNormalize && dot(n, n) > 0.0) n = normalize(n);
            float lambert = max(dot(n, -uLightDirection), 0.0);
            rgb += ambient.rgb * uLightAmbient.rgb + diffuse.rgb * uLightDiffuse.rgb * lambert;
        }
        colour = vec4(clamp(rgb, 0.0, 1.0), diffuse.a);
    }
    vColor = colour;
    vFlatColor = colour;
    vTexCoord = aTexCoord;
    float d = abs(viewDepth);
    if (uFogMode == 3) vFog = uFogEnd != uFogStart ? clamp((uFogEnd - d) / (uFogEnd - uFogStart), 0.0, 1.0) : 1.0;
    else if (uFogMode == 1) vFog = clamp(exp(-uFogDensity * d), 0.0, 1.0);
    else if (uFogMode == 2) vFog = clamp(exp(-(uFogDensity * d) * (uFogDensity * d)), 0.0, 1.0);
    else vFog = 1.0;
}
)";

// The order matters: texture stage, alpha test, then fog, which mixes only rgb, so the tested
// alpha is also the one written out. A colour op of 1 switches off the whole stage, alpha op
// included, leaving the plain vertex colour. Otherwise Combine runs twice, keeping rgb from one
// call and alpha from the other. Without a texture the texel is white, so a product with it
// returns the other argument. Alpha is rounded to a whole number from 0 to 255 before Passes,
// which makes the equality tests exact: 0.5 becomes 128, so uAlphaRef must be on that scale too.
// Unlisted comparison numbers pass.
inline constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
flat in vec4 vFlatColor;
in vec2 vTexCoord;
in float vFog;

uniform bool uFlat;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform int uColorOp;
uniform int uColorArg1;
uniform int uColorArg2;
uniform int uAlphaOp;
uniform int uAlphaArg1;
uniform int uAlphaArg2;
uniform vec4 uTextureFactor;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
uniform bool uFogOn;
uniform vec3 uFogColor;

out vec4 fragColour;

vec4 Arg(int arg, vec4 diffuse, vec4 texel) {
    if (arg == 2) return texel;
    if (arg == 3) return uTextureFactor;
    return diffuse;   // diffuse, current
}

vec4 Combine(int op, vec4 a1, vec4 a2, vec4 diffuse) {
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 4) return a1 * a2;
    if (op == 5) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
    if (op == 6) return clamp(a1 * a2 * 4.0, 0.0, 1.0);
    if (op == 7) return clamp(a1 + a2, 0.0, 1.0);
    return diffuse;   // disabled
}

bool Passes(int func, float a, float ref) {
    if (func == 1) return false;
    if (func == 2) return a < ref;
    if (func == 3) return a == ref;
    if (func == 4) return a <= ref;
    if (func == 5) return a > ref;
    if (func == 6) return a != ref;
    if (func == 7) return a >= ref;
    return true;
}

void main() {
    vec4 diffuse = uFlat ? vFlatColor : vColor;
    vec4 texel = uHasTexture ? texture(uTexture, vTexCoord) : vec4(1.0);
    vec4 colour = diffuse;
    if (uColorOp != 1) {
        colour.rgb = Combine(uColorOp, Arg(uColorArg1, diffuse, texel), Arg(uColorArg2, diffuse, texel), diffuse).rgb;
        colour.a = Combine(uAlphaOp, Arg(uAlphaArg1, diffuse, texel), Arg(uAlphaArg2, diffuse, texel), diffuse).a;
    }
    if (uAlphaTest && !Passes(uAlphaFunc, floor(colour.a * 255.0 + 0.5), uAlphaRef)) discard;
    if (uFogOn) colour.rgb = mix(uFogColor, colour.rgb, vFog);
    fragColour = colour;
}
)";

}  // namespace plat::sdl::gl3d
