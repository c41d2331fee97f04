/*
 * Plays the farmer's pulling gesture and turns the farmer toward nearby plants. plantpulll raises
 * the animator flag, queues plantoff to lower it, and runs lookat straight away. The turn is a
 * single pass whose size depends on the current frame time.
 */
#include "game/farming/lookats.hpp"

#include <array>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/farming/own_animator.hpp"
#include "game/props/facing.hpp"
#include "game/props/scene_checks.hpp"

namespace croc::game {

namespace {

// Turned toward in this order, so the last group present has the last word.
constexpr std::array<std::string_view, 2> plantTags{"pullplant", "plantcut"};

}  // namespace

void lookats::describe(croc::TypeBuilder<lookats>& t) {
    CROC_FIELDS(t, CubeArrow, animator);
    CROC_CLASS_FIELDS(t, a);
    CROC_OPS(t, plantpulll, plantoff, lookat);
    expectOwnAnimator(t, "\"plant1\" never rises");
    expectTagged(t, plantTags, "the farmer has no plant to turn to");
}

void lookats::onCreated() {
    animator = object().getComponent<croc::Animator>();
    a = this;
}

void lookats::plantpulll() {
    animator->setBool("plant1", true);
    invoke("plantoff", 1);
    lookat();
}

void lookats::plantoff() {
    animator->setBool("plant1", false);
}

void lookats::lookat() {
    croc::Transform& t = transform();
    for (std::string_view tag : plantTags) {
        const std::vector<croc::SceneObject*> plants = world().findWithTag(tag);
        // A group with no plants is passed over and leaves the heading as it is.
        if (plants.empty()) continue;
        const croc::Vec3 from = t.position();
        // Plants at 5, 3, 4 and 2 m turn the farmer for the first, second and fourth. At a frame
        // time of 0.01 s each turn covers half the remaining way.
        turnTowardEachNearer(plants, from, [&](croc::SceneObject& plant) {
            turnLevelToward(t, from, plant.transform().position(), deltaTime());
        });
    }
}

}  // namespace croc::game
