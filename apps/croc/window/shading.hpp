#pragma once
// The shading the 3D pass shares: the texture patterns (laid on the plane
// across a face's main axis, in the object's metres; grass and water sample a
// small tiling noise texture, cheaper per pixel than computing noise), a sun
// with an ambient share, and distance fog that fades far surfaces into the sky.
//
// Each pattern is its own program variant (PATTERN defined as its id): a
// software rasteriser runs every branch any fragment of a draw could take, so
// one program holding every pattern would pay for all of them on every pixel.

#include <glm/vec3.hpp>
#include <string>

#include "apps/croc/window/gl.hpp"

namespace croc::app::window {

// The sky's colour at the horizon, which the fog fades into.
inline constexpr float skyRgb[3] = {0.55f, 0.74f, 0.92f};
// The fog starts this far from the eye and hides everything beyond its end (metres). It is
// ground haze: an eye high above the ground (a map or overview camera) sees further, the
// start moving out by its height and the end by twice that.
inline constexpr float fogStart = 45.0f;
inline constexpr float fogEnd = 170.0f;

// What both stages of a 3D program see.
inline constexpr const char* commonSource = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2D uNoise;
uniform float uTime;
// The plane across a face's main axis.
vec2 across(vec3 p, vec3 face) {
    return face.x >= face.y && face.x >= face.z ? p.zy : (face.y >= face.z ? p.xz : p.xy);
}
)";

// Per vertex: the grass's broad patches (coarse enough for the ground's vertices, so the
// fragments interpolate them for nothing), and the way from the eye, which is exact across a
// triangle, so the fog's distance is right on a long road as on a small box. On flat faces
// (FLAT 1: every triangle's vertices share its normal) the sun's light too: it is the same at
// every point of the face.
inline constexpr const char* vertexShadingSource = R"(
out vec3 vFromEye;
out float vMark;
#if FLAT
out vec3 vLight;
#endif
void shadeVertex(vec3 world, vec3 patternPosition, vec3 face, vec3 normal) {
#if FLAT
    vLight = 0.4 + 0.6 * max(dot(normalize(normal), -uLightDirection), 0.0) * uLightColor;
#endif
    vFromEye = world - uEye;
#if PATTERN == 4
    vMark = 0.9 * textureLod(uNoise, across(patternPosition, face) * 0.012, 0.0).r;
#else
    vMark = 0.0;
#endif
}
)";

inline constexpr const char* fragmentShadingSource = R"(
in vec3 vFromEye;
in float vMark;
// How far into the fog this point lies: 0 clear, 1 wholly fog. An eye high above the ground
// sees further (ground haze), so the start moves out by its height and the end by twice that.
float fog() {
    float height = max(uEye.y, 0.0);
    float f = clamp((length(vFromEye) - uFog.x - height) / (uFog.y - uFog.x + height), 0.0, 1.0);
    return f * f;
}
// How dark the pattern of this variant (PATTERN) makes the point `p`: 0 keeps the colour, 1
// darkens it fully, below 0 lightens it.
float mark(vec3 p, vec3 face) {
    vec2 q = across(p, face);
#if PATTERN == 1
    return step(0.5, fract(q.y * 2.5 + q.x * 0.5));
#elif PATTERN == 2
    return step(length(fract(q * 2.0) - 0.5), 0.3);
#elif PATTERN == 3
    vec2 f = floor(q * 2.0);
    return mod(f.x + f.y, 2.0);
#elif PATTERN == 4
    return vMark;
#elif PATTERN == 5
    // Two ripple fields drifting across each other, and light glinting where both crest.
    float a = texture(uNoise, q * 0.09 + vec2(uTime * 0.013, uTime * 0.007)).r;
    float b = texture(uNoise, q * 0.11 - vec2(uTime * 0.009, uTime * 0.015)).r;
    return (a + b) * 0.5 - 0.8 * smoothstep(0.7, 0.8, min(a, b));
#else
    return 0.0;
#endif
}
#if FLAT
in vec3 vLight;
vec3 shade(vec3 base) {
    return mix(base * vLight, uFogColor, fog());
}
#else
in vec3 vNormal;
vec3 shade(vec3 base) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    return mix(base * (0.4 + 0.6 * diffuse * uLightColor), uFogColor, fog());
}
#endif
)";

// The pattern ids: 0 none, 1 stripes, 2 spots, 3 checks, 4 grass, 5 water.
inline constexpr int patternCount = 6;

// A shader's full source around its own part (its inputs, outputs and main), for one pattern, on
// flat faces or not. A vertex shader's main calls shadeVertex(world position, pattern position,
// face, normal) and, unless FLAT, writes the normal to `vNormal`; a fragment shader's uses mark()
// and shade().
inline std::string shaderHeader(int pattern, bool flat) {
    return "#version 330 core\n#define PATTERN " + std::to_string(pattern) + "\n#define FLAT " +
           (flat ? "1" : "0") + "\n";
}
inline std::string vertexShader(const char* own, int pattern, bool flat) {
    return shaderHeader(pattern, flat) + commonSource + vertexShadingSource + own;
}
inline std::string fragmentShader(const char* own, int pattern, bool flat) {
    return shaderHeader(pattern, flat) + commonSource + fragmentShadingSource + own;
}

// The texture unit the noise texture is bound to while the 3D pass draws.
inline constexpr int noiseUnit = 1;

// The uniforms of shadingSource in one program.
struct ShadingUniforms {
    GLint lightDirection = -1, lightColor = -1, eye = -1, fogColor = -1, fog = -1, noise = -1, time = -1;

    void locate(GLuint program) {
        lightDirection = glGetUniformLocation(program, "uLightDirection");
        lightColor = glGetUniformLocation(program, "uLightColor");
        eye = glGetUniformLocation(program, "uEye");
        fogColor = glGetUniformLocation(program, "uFogColor");
        fog = glGetUniformLocation(program, "uFog");
        noise = glGetUniformLocation(program, "uNoise");
        time = glGetUniformLocation(program, "uTime");
    }
    // Sets them in the program in use.
    // `seconds` moves the water.
    void set(const glm::vec3& light, const glm::vec3& colour, const glm::vec3& from, float seconds) const {
        glUniform3f(lightDirection, light.x, light.y, light.z);
        glUniform3f(lightColor, colour.x, colour.y, colour.z);
        glUniform3f(eye, from.x, from.y, from.z);
        glUniform3f(fogColor, skyRgb[0], skyRgb[1], skyRgb[2]);
        glUniform2f(fog, fogStart, fogEnd);
        glUniform1i(noise, noiseUnit);
        glUniform1f(time, seconds);
    }
};

}  // namespace croc::app::window
