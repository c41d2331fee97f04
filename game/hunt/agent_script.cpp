/*
 * Walks a character round four waypoints and makes it run and scream while the player is inside
 * its trigger. Trigger contacts choose the waypoint index a, and onAfterFrame turns that index
 * into the agent's destination each frame. Contact with the player changes only speed and
 * animation, so the route stays the same while fleeing. Leaving the trigger queues runfalse, which
 * restores the walk.
 */
#include "game/hunt/agent_script.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void agent_script::describe(croc::TypeBuilder<agent_script>& t) {
    using S = agent_script;
    CROC_FIELDS(t, target_0, target_1, target_2, target_3, target1, target2, target3, target4, agent, scream,
                a, animator);
    CROC_OPS(t, runfalse, calls);
    t.expect("a navigation agent and an animator on its object",
             [](const S& s) -> std::optional<std::string> {
                 if (s.object().getComponent<croc::NavAgent>() == nullptr)
                     return "no NavAgent on its object: it cannot walk";
                 if (s.object().getComponent<croc::Animator>() == nullptr)
                     return "no Animator on its object: it cannot run";
                 return std::nullopt;
             });
    t.expect("a collider on its object", [](const S& s) -> std::optional<std::string> {
        if (s.object().getComponent<croc::Collider>() == nullptr)
            return "no collider on its object: it meets neither waypoints nor the crocodile";
        return std::nullopt;
    });
}

// Replaces whatever the scene set for agent, animator and a; scream is not looked up and has to
// come from the scene.
void agent_script::onCreated() {
    agent = object().getComponent<croc::NavAgent>();
    animator = object().getComponent<croc::Animator>();
    a = 0;
}

void agent_script::onTriggerEnter(const croc::Contact& contact) {
    // A waypoint left unset matches nothing.
    const croc::SceneObject* other = contact.object.get();
    if (other != nullptr) {
        // The objects touched (target1 to target4) are separate fields from the destinations
        // (target_0 to target_3). Touching target2 sets a to 2, so the next destination is
        // target_2; target4 closes the loop back to target_0.
        if (other == target1.get()) a = 1;
        if (other == target2.get()) a = 2;
        if (other == target3.get()) a = 3;
        if (other == target4.get()) a = 0;
    }
    if (contact.compareTag("Player")) {
        animator->setBool("run", true);
        // Holds only until the first onTriggerStay, which sets fleeSpeed.
        agent->speed = firstFleeSpeed;
    }
}

void agent_script::onTriggerStay(const croc::Contact& contact) {
    if (!contact.compareTag("Player")) return;
    animator->setBool("run", true);
    agent->speed = fleeSpeed;
    // Stay contacts repeat, so the test keeps the sound from restarting before it has ended.
    if (!scream->isPlaying()) scream->play();
}

void agent_script::onTriggerLeave(const croc::Contact& contact) {
    if (contact.compareTag("Player")) invoke("runfalse", calmDelay);
}

void agent_script::onAfterFrame() {
    const croc::Handle<croc::SceneObject>* targets[] = {&target_0, &target_1, &target_2, &target_3};
    // The index is a registered field that can be set from elsewhere; out of range, the agent
    // keeps its last destination.
    if (a < 0 || a > 3) return;
    agent->setDestination(positionOf(**targets[a]));
}

// Recomputes the world position only when the target or its stamp differs from the cached one. The
// returned reference points into that cache, so the next call may overwrite it.
const croc::Vec3& agent_script::positionOf(const croc::SceneObject& target) {
    const croc::Transform& t = target.transform();
    const std::uint64_t stamp = t.chainStamp();
    if (destination_.target != &target || destination_.stamp != stamp)
        destination_ = {&target, stamp, t.position()};
    return destination_.position;
}

void agent_script::runfalse() {
    animator->setBool("run", false);
    agent->speed = walkSpeed;
}

// Does nothing, but describe registers it as an operation, so both must go together.
void agent_script::calls() {}

}  // namespace croc::game
