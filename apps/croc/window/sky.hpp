#pragma once
// Sky: the backdrop of the 3D view, a gradient from the horizon's colour (the
// one the fog fades into, so far surfaces meet the sky without a seam) up to a
// deeper blue at the zenith, by the height of each pixel's view direction.
// Drawn on the far plane after the opaque surfaces, so only the pixels they
// leave uncovered pay for it; below the horizon it is the horizon's colour
// alone, which the frame's clear leaves, so only the grid cells reaching above
// it are drawn. Needs a current OpenGL 3.3 core context.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "apps/croc/window/gl.hpp"

namespace croc::app::window {

// Straight up.
inline constexpr float zenithRgb[3] = {0.26f, 0.46f, 0.82f};
// How the colour goes from the horizon's to the zenith's with the sine of the view's elevation:
// below 1, the haze stays low and the blue deepens soon above it.
inline constexpr float skyGradientPower = 0.6f;

class Sky {
  public:
    Sky();
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    // Fills the pixels still at the far plane above the horizon, over a frame cleared to the
    // horizon's colour; leaves the depth buffer as it was.
    void draw(const glm::mat4& viewProjection, const glm::vec3& eye);

    // The view as a grid of cells on the far plane; the colour is worked out at their corners.
    static constexpr int columns = 8, rows = 24;

  private:
    static std::size_t corner(int x, int y);

    GLuint program_ = 0, vao_ = 0;
    GLint inverseViewProjection_ = -1, eye_ = -1;
    // This frame's runs of cells to draw, as first vertex and vertex count.
    std::array<GLint, std::size_t{columns} * rows> firsts_{};
    std::array<GLsizei, std::size_t{columns} * rows> counts_{};
};

}  // namespace croc::app::window
