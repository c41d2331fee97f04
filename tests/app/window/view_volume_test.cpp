// What the 3D pass leaves out of a frame: only what lies wholly outside the view.
#ifdef CROC_WINDOW

#include "apps/croc/window/view_volume.hpp"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace croc::test {
namespace {

struct SphereCase {
    const char* name;
    glm::vec3 at;  // the object's place
    float scale;   // its uniform scale
    float radius;  // the sphere's, in the object's space
    bool seen;
};

TEST(ViewVolume, SeesASphereUnlessItLiesWhollyOutsideOnePlane) {
    // From the origin along +z, 90 degrees up and down and (square) across, 0.1 m to 100 m:
    // the side planes are x = ±z and y = ±z.
    const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
                         glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const app::window::ViewVolume view(vp);
    const SphereCase cases[] = {
        {"ahead", {0, 0, 10}, 1, 1, true},
        {"behind the eye", {0, 0, -3}, 1, 1, false},
        {"behind, reaching past the eye into the view", {0, 0, -1}, 1, 2, true},
        {"right of the view", {20, 0, 10}, 1, 1, false},
        {"right, its edge across the side plane", {11.3f, 0, 10}, 1, 1, true},
        {"right, its edge just short of the side plane", {11.5f, 0, 10}, 1, 1, false},
        {"below the view", {0, -20, 10}, 1, 1, false},
        {"beyond the far plane", {0, 0, 102}, 1, 1, false},
        {"a small sphere scaled up across the side plane", {12, 0, 10}, 4, 0.5f, true},
        {"the same sphere unscaled", {12, 0, 10}, 1, 0.5f, false},
    };
    for (const SphereCase& c : cases) {
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), c.at), glm::vec3(c.scale));
        EXPECT_EQ(view.sees(model, glm::vec3(0), c.radius), c.seen) << c.name;
    }
    // The sphere's centre is in the object's space: moved and scaled with it.
    const glm::mat4 moved = glm::scale(glm::translate(glm::mat4(1), glm::vec3(0, 0, -5)), glm::vec3(2));
    EXPECT_FALSE(view.sees(moved, glm::vec3(0), 1));
    EXPECT_TRUE(view.sees(moved, glm::vec3(0, 0, 5), 1));
}

}  // namespace
}  // namespace croc::test

#endif
