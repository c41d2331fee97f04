#include "game/farming/lookats.hpp"

#include <array>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/farming/own_animator.hpp"
#include "game/props/facing.hpp"

namespace croc::game {

void lookats::describe(croc::TypeBuilder<lookats>& t) {
    CROC_FIELDS(t, CubeArrow, animator);
    CROC_CLASS_FIELDS(t, a);
    CROC_OPS(t, plantpulll, plantoff, lookat);
    expectOwnAnimator(t, "\"plant1\" never rises");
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
    constexpr std::array<std::string_view, 2> groups{"pullplant", "plantcut"};
    croc::Transform& t = transform();
    for (std::string_view tag : groups) {
        const std::vector<croc::SceneObject*> plants = world().findWithTag(tag);
        if (plants.empty()) continue;
        const croc::Vec3 from = t.position();
        turnTowardEachNearer(plants, from, [&](croc::SceneObject& plant) {
            turnLevelToward(t, from, plant.transform().position(), deltaTime());
        });
    }
}

}  // namespace croc::game
