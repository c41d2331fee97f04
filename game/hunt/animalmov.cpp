#include "game/hunt/animalmov.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

namespace {

// A world vector in `t`'s local space, composed root first exactly as a translate
// under `t` does, so a step taken from here lands where the translate would.
croc::Vec3 intoLocal(const croc::Transform& t, const croc::Vec3& v) {
    const croc::Vec3 p = t.parent() ? intoLocal(*t.parent(), v) : v;
    const croc::Vec3 r = glm::conjugate(t.localRotation()) * p;
    const croc::Vec3& s = t.localScale();
    return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0, s.z != 0 ? r.z / s.z : 0};
}

}  // namespace

void animalmov::describe(croc::TypeBuilder<animalmov>& t) {
    CROC_FIELDS(t, Y);
    t.expect("Y is set", [](const animalmov& m) -> std::optional<std::string> {
        if (!m.Y) return "no animal is set in 'Y': nothing walks";
        return std::nullopt;
    });
}

void animalmov::onFrame() {
    croc::Transform& t = Y->transform();
    const croc::Vec3 delta = croc::axis::forward * (walkSpeed * deltaTime());
    const croc::Transform* parent = t.parent();
    if (parent == nullptr) {  // a root's own axes are the world's: nothing to compose
        t.translate(delta);
        return;
    }
    t.setLocalPosition(t.localPosition() + stepUnder(*parent, t, delta));
}

const croc::Vec3& animalmov::stepUnder(const croc::Transform& parent, const croc::Transform& moved,
                                       const croc::Vec3& delta) {
    const std::uint64_t stamp = parent.chainStamp();
    if (step_.parent != &parent || step_.parentStamp != stamp || step_.rotation != moved.localRotation() ||
        step_.delta != delta)
        step_ = {&parent, stamp, moved.localRotation(), delta, intoLocal(parent, moved.rotation() * delta)};
    return step_.local;
}

void animalmov::onCollisionEnter(const croc::Contact& contact) {
    if (contact.compareTag("terrian1")) return;  // the ground
    croc::Transform& t = Y->transform();
    const float yaw = t.localEulerAngles().y;
    t.setLocalEulerAngles({0, yaw - 180, 0});
}

}  // namespace croc::game
