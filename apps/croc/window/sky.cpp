#include "apps/croc/window/sky.hpp"

#include <glm/matrix.hpp>

#include "apps/croc/window/shading.hpp"

namespace croc::app::window {

namespace {

// One triangle over the whole view, on the far plane; each corner carries the world point
// it shows (homogeneous, so the fragments interpolate it exactly).
const char* const vertexSource = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 1.0, 1.0);
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
}
)";

const char* const fragmentSource = R"(#version 330 core
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform float uPower;
in vec4 vFar;
out vec4 outColor;
void main() {
    vec3 d = normalize(vFar.xyz / vFar.w - uEye);
    outColor = vec4(mix(uHorizon, uZenith, pow(clamp(d.y, 0.0, 1.0), uPower)), 1.0);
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
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
}

Sky::~Sky() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void Sky::draw(const glm::mat4& viewProjection, const glm::vec3& eye) const {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUseProgram(program_);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(eye_, eye.x, eye.y, eye.z);
    glDepthFunc(GL_LEQUAL);  // the far plane itself: what the clear left
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace croc::app::window
