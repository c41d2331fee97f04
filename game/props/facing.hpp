#pragma once
// Turning helpers shared by the guide arrows and the farmer: a level turn
// part of the way toward a point, and the walk over a group of objects that
// turns toward each one nearer than every object before it.

#include <limits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/scene_object.hpp"

namespace croc::game {

// Turns `t` from its rotation toward the level heading that faces `target` from `from`,
// by the fraction dt × 50 (clamped to 1). A target straight above or below has no
// heading: the rotation stays as it is.
void turnLevelToward(croc::Transform& t, const croc::Vec3& from, const croc::Vec3& target, float dt);

// Calls turn(object) for each object, in order, whose squared distance from `from` is
// strictly smaller than that of every object before it; ties keep the earlier one.
template <class Turn>
void turnTowardEachNearer(const std::vector<croc::SceneObject*>& objects, const croc::Vec3& from,
                          Turn&& turn) {
    float best = std::numeric_limits<float>::infinity();
    for (croc::SceneObject* o : objects) {
        const croc::Vec3 d = o->transform().position() - from;
        const float distance2 = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance2 < best) {
            turn(*o);
            best = distance2;
        }
    }
}

}  // namespace croc::game
