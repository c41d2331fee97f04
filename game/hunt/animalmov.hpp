#pragma once
// animalmov: a wandering animal. It walks `Y` forward at 0.5 m/s and turns
// about on anything it bumps into except the ground.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Transform;
}

namespace croc::game {

class animalmov : public croc::Behaviour {
  public:
    static constexpr float walkSpeed = 0.5f;  // m/s along Y's own forward axis

    croc::Handle<croc::SceneObject> Y;  // the animal that moves

    static void describe(croc::TypeBuilder<animalmov>& t);

    void onFrame() override;
    void onCollisionEnter(const croc::Contact& contact) override;

  private:
    // The last frame's step in Y's parent's space. Walking on with the same heading
    // and frame time under a parent chain that did not move is the same step again,
    // so the chain is composed only when one of them changes.
    struct Step {
        const croc::Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        croc::Quat rotation{1, 0, 0, 0};
        croc::Vec3 delta{0, 0, 0};
        croc::Vec3 local{0, 0, 0};
    };
    const croc::Vec3& stepUnder(const croc::Transform& parent, const croc::Transform& moved,
                                const croc::Vec3& delta);

    Step step_;
};

}  // namespace croc::game
