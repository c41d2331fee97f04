/*
 * Darkens a load a moment after the player touches it, by swapping one entry in its renderer's
 * material list. The tag id is resolved on creation and the list is taken at start, so a trigger
 * entry only has to queue Material_coal by name. That call edits the kept list and hands it back
 * whole. The derived classes share these steps and supply their own entry handler and delay.
 */
#include "game/earthworks/road_materi.hpp"

#include <optional>
#include <string>

#include "engine/physics/contact.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

namespace {

// Throws instead of returning null when the Renderer is absent, so callers use the result
// untested.
croc::Renderer& rendererOf(croc::Handle<croc::SceneObject>& body) {
    auto* renderer = body->getComponent<croc::Renderer>();
    if (renderer == nullptr) throw croc::MissingReference("no Renderer on body", &body);
    return *renderer;
}

template <class T>
void describeBody(croc::TypeBuilder<T>& t) {
    t.template inherit<LoadBody>();
    t.expect("body has a Renderer with a material and black is set",
             [](const T& l) -> std::optional<std::string> {
                 if (!l.body) return "body is not set";
                 const auto* renderer = l.body->template getComponent<croc::Renderer>();
                 if (renderer == nullptr) return "body has no Renderer";
                 // Material_coal writes to index 0, so an empty list has to be reported here.
                 if (renderer->sharedMaterials().empty()) return "body's Renderer has no material to darken";
                 if (!l.black) return "black names no material";
                 return std::nullopt;
             });
}

}  // namespace

void LoadBody::describe(croc::TypeBuilder<LoadBody>& t) {
    CROC_FIELDS(t, Mat, black, white, body);
    CROC_OPS(t, Material_coal);
}

void LoadBody::onCreated() {
    playerTag_ = world().tagId("Player");
}

void LoadBody::onStarted() {
    Mat = rendererOf(body).sharedMaterials();
}

// Needs the list taken by onStarted. With materials {m0, m1} the renderer receives {black, m1}; a
// repeated call writes the same entry again and changes nothing more.
void LoadBody::Material_coal() {
    Mat[0] = black;
    rendererOf(body).setMaterials(Mat);
}

void road_materi::describe(croc::TypeBuilder<road_materi>& t) {
    describeBody(t);
    t.field("Animation_fall", &road_materi::Animation_fall);
}

void road_materi::onTriggerEnter(const croc::Contact& contact) {
    if (!playerEntered(contact)) return;
    Animation_fall->setActive(true);
    // The animation object is shown at once, and the body darkens coalDelay later.
    invoke("Material_coal", coalDelay);
}

void road_materi1::describe(croc::TypeBuilder<road_materi1>& t) {
    describeBody(t);
}

void road_materi1::onTriggerEnter(const croc::Contact& contact) {
    if (playerEntered(contact)) invoke("Material_coal", coalDelay);
}

void road_materi2::describe(croc::TypeBuilder<road_materi2>& t) {
    describeBody(t);
}

void road_materi2::onTriggerEnter(const croc::Contact& contact) {
    if (playerEntered(contact)) invoke("Material_coal", coalDelay);
}

}  // namespace croc::game
