/*
 * Recolours an object on contact with the player. The tag is resolved to a number on creation, and
 * each trigger entry is compared with that number before the material is touched.
 */
#include "game/frontend/spritecolor.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void spritecolor::describe(croc::TypeBuilder<spritecolor>& t) {
    CROC_FIELDS(t, var);
    t.expect("a renderer and a trigger volume on its object",
             [](const spritecolor& s) -> std::optional<std::string> {
                 if (s.object().getComponent<croc::Renderer>() == nullptr)
                     return "no Renderer on its object: nothing to tint";
                 // One trigger among several colliders is enough to pass.
                 for (const croc::Collider* c : s.object().getComponents<croc::Collider>())
                     if (c->isTrigger) return std::nullopt;
                 return "no trigger collider on its object: nothing enters it";
             });
}

// Must run before the first contact, as playerTag_ holds 0 until then.
void spritecolor::onCreated() {
    playerTag_ = world().tagId("Player");
}

// The renderer's own copy of its material, so other users of the shared one keep their colour.
void spritecolor::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId != playerTag_) return;
    // Looked up on each entry and used without a null test; the check in describe covers its
    // presence.
    croc::Handle<croc::Renderer> renderer = object().getComponent<croc::Renderer>();
    renderer->material()->color = var;
}

}  // namespace croc::game
