#include "apps/croc/window/sky.hpp"

#include <glm/matrix.hpp>

#include "apps/croc/window/shading.hpp"

namespace croc::app::window {

namespace {

// The colour is worked out at the grid's corners and the fragments interpolate it: a software
// rasteriser shades the sky's pixels for nearly nothing, and the gradient is smooth enough that
// no pixel would tell the difference.
const char* const vertexSource = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform float uPower;
uniform ivec2 uCells;
out vec3 vColor;
const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uCells.x, cell / uCells.x) + corners[gl_VertexID % 6];
    vec2 p = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uEye);
    vColor = mix(uHorizon, uZenith, pow(clamp(d.y, 0.0, 1.0), uPower));
}
)";

const char* const fragmentSource = R"(#version 330 core
in vec3 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor, 1.0);
}
)";

}  // namespace

Sky::Sky() {
    program_ = gl::program(vertexSource, fragmentSource, "sky");
    inverseViewProjection_ = glGetUniformLocation(program_, "uInverseViewProjection");
    eye_ = glGetUniformLocation(program_, "uEye");
    glUseProgram(program_);
    glUniform3f(glGetUniformLocation(program_, "uHorizon"), skyRgb[0], skyRgb[1], skyRgb[2]);
    glUniform3f(glGetUniformLocation(program_, "uZenith"), zenithRgb[0], zenithRgb[1], zenithRgb[2]);
    glUniform1f(glGetUniformLocation(program_, "uPower"), skyGradientPower);
    glUniform2i(glGetUniformLocation(program_, "uCells"), columns, rows);
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
}

Sky::~Sky() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// The index of the grid corner at column x, row y.
std::size_t Sky::corner(int x, int y) {
    return static_cast<std::size_t>(y) * (columns + 1) + static_cast<std::size_t>(x);
}

void Sky::draw(const glm::mat4& viewProjection, const glm::vec3& eye) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // Whether each corner of the grid looks above the horizon, as the vertex shader finds it.
    std::array<bool, std::size_t{columns + 1} * (rows + 1)> above{};
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            const glm::vec4 far = inverse * glm::vec4(static_cast<float>(x) / columns * 2 - 1,
                                                      static_cast<float>(y) / rows * 2 - 1, 1, 1);
            above[corner(x, y)] = far.y / far.w - eye.y > 0;
        }
    const auto cornerAbove = [&](int x, int y) { return above[corner(x, y)]; };
    GLsizei runs = 0;
    for (int cell = 0; cell < columns * rows; ++cell) {
        const int x = cell % columns, y = cell / columns;
        if (!cornerAbove(x, y) && !cornerAbove(x + 1, y) && !cornerAbove(x, y + 1) &&
            !cornerAbove(x + 1, y + 1))
            continue;
        const auto r = static_cast<std::size_t>(runs);
        if (runs > 0 && firsts_[r - 1] + counts_[r - 1] == 6 * cell) {
            counts_[r - 1] += 6;
            continue;
        }
        firsts_[r] = 6 * cell;
        counts_[r] = 6;
        ++runs;
    }
    if (runs == 0) return;
    glUseProgram(program_);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(eye_, eye.x, eye.y, eye.z);
    glDepthFunc(GL_LEQUAL);  // the far plane itself: what the clear left
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glMultiDrawArrays(GL_TRIANGLES, firsts_.data(), counts_.data(), runs);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace croc::app::window
