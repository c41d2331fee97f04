/*
 * Waits for a trigger contact tagged "Player", then enables the navigation agent and the
 * agent_script on the same object and sets the "run" animation. Nothing here switches them off
 * again, so the change is one way.
 */
#include "game/hunt/hiphop.hpp"

#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/agent_script.hpp"

namespace croc::game {

void hiphop::describe(croc::TypeBuilder<hiphop>& t) {
    CROC_FIELDS(t, agent, animator);
    // The checks stop at the first missing component, so one message is reported at a time. The
    // first three components are used without a null test below.
    t.expect("a navigation agent, an animator and an agent_script on its object",
             [](const hiphop& h) -> std::optional<std::string> {
                 const croc::SceneObject& o = h.object();
                 if (o.getComponent<croc::NavAgent>() == nullptr) return "no NavAgent on its object";
                 if (o.getComponent<croc::Animator>() == nullptr) return "no Animator on its object";
                 if (o.getComponent<agent_script>() == nullptr) return "no agent_script on its object";
                 if (o.getComponent<croc::Collider>() == nullptr)
                     return "no collider on its object: the crocodile never wakes it";
                 return std::nullopt;
             });
}

// Overwrites whatever the scene stored in these two fields, so the handles point at this object's
// own components.
void hiphop::onStarted() {
    agent = object().getComponent<croc::NavAgent>();
    animator = object().getComponent<croc::Animator>();
}

void hiphop::onTriggerEnter(const croc::Contact& contact) {
    if (!contact.compareTag("Player")) return;
    agent->setEnabled(true);
    // The walker is looked up at the contact, not cached; a repeated entry merely sets the same
    // states again.
    croc::Handle<agent_script> walker = object().getComponent<agent_script>();
    walker->setEnabled(true);
    animator->setBool("run", true);
}

}  // namespace croc::game
