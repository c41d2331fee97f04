#pragma once
// ViewVolume: the six planes of what a view-projection matrix sees, so a frame leaves out of
// its draws the objects whose bounding sphere lies wholly outside them. A software rasteriser
// sets up every triangle it is handed, in view or not.

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace croc::app::window {

class ViewVolume {
  public:
    explicit ViewVolume(const glm::mat4& viewProjection) {
        const glm::mat4 rows = glm::transpose(viewProjection);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const auto row = static_cast<glm::length_t>(axis);
            planes_[2 * axis] = rows[3] + rows[row];
            planes_[2 * axis + 1] = rows[3] - rows[row];
        }
        for (glm::vec4& p : planes_)
            p /= glm::length(glm::vec3(p));
    }

    // Whether any of the sphere of `radius` about `centre`, both in the space of `model`, may show.
    bool sees(const glm::mat4& model, const glm::vec3& centre, float radius) const {
        const glm::vec3 c(model * glm::vec4(centre, 1));
        const float r = radius * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                           glm::length(glm::vec3(model[2]))});
        return std::all_of(planes_.begin(), planes_.end(),
                           [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), c) + p.w >= -r; });
    }

  private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace croc::app::window
