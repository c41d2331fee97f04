#pragma once
// agent_script: a person on a navigation agent who walks a circuit of four
// destinations and runs (by speed, not direction) while the crocodile is near.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
class AudioSource;
class NavAgent;
}  // namespace croc

namespace croc::game {

class agent_script : public croc::Behaviour {
  public:
    static constexpr float firstFleeSpeed = 3;  // the crocodile's first contact
    static constexpr float fleeSpeed = 2.5f;    // while the crocodile stays near
    static constexpr float walkSpeed = 1.5f;    // from 3 s after it has left
    static constexpr double calmDelay = 3;      // seconds before "runfalse"

    // The four destinations of the circuit.
    croc::Handle<croc::SceneObject> target_0;
    croc::Handle<croc::SceneObject> target_1;
    croc::Handle<croc::SceneObject> target_2;
    croc::Handle<croc::SceneObject> target_3;
    // Waypoint volumes: meeting targetN heads for target_N (target4 for target_0).
    croc::Handle<croc::SceneObject> target1;
    croc::Handle<croc::SceneObject> target2;
    croc::Handle<croc::SceneObject> target3;
    croc::Handle<croc::SceneObject> target4;
    croc::Handle<croc::NavAgent> agent;  // taken from its own object when created
    croc::Handle<croc::AudioSource> scream;
    int a = 0;                              // index of the current destination, 0 to 3
    croc::Handle<croc::Animator> animator;  // taken from its own object when created; bool "run"

    static void describe(croc::TypeBuilder<agent_script>& t);

    void onCreated() override;
    void onTriggerEnter(const croc::Contact& contact) override;
    void onTriggerStay(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;
    void onAfterFrame() override;

    void runfalse();
    void calls();

  private:
    // The destination's world position, kept while nothing on its chain moves:
    // waypoints stand still, and composing their pose every frame is most of the cost.
    struct Destination {
        const croc::SceneObject* target = nullptr;
        std::uint64_t stamp = 0;
        croc::Vec3 position{0, 0, 0};
    };
    const croc::Vec3& positionOf(const croc::SceneObject& target);

    Destination destination_;
};

}  // namespace croc::game
