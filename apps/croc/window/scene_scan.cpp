/*
 * Walks the scene depth first, parents before children, handing each object's world matrix and the
 * animator in effect down the recursion and sorting live components into lists by type. scan()
 * empties the previous results and starts a visit at each root. The results are raw pointers into
 * the world, so they must not be used once the objects they point to are gone.
 */
#include "apps/croc/window/scene_scan.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::app::window {

// Scaling the rotation's columns, not its rows, makes the scale act before the rotation.
// Unrotated, with x scale 2 and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 localMatrix(const Transform& transform) {
    glm::mat4 m = glm::mat4_cast(transform.localRotation());
    m[0] *= transform.localScale().x;
    m[1] *= transform.localScale().y;
    m[2] *= transform.localScale().z;
    m[3] = glm::vec4(transform.localPosition(), 1);
    return m;
}

void SceneScan::scan(const World& world) {
    renderers_.clear();
    particles_.clear();
    trails_.clear();
    layers_.clear();
    elements_.clear();
    audioSources_.clear();
    // Only the pointers are reset: cameraModel_ and lightModel_ keep their old values, so they
    // mean something only while camera_ and light_ are not null.
    camera_ = nullptr;
    light_ = nullptr;
    const glm::mat4 identity(1);
    for (const auto& root : world.roots())
        visit(*root, identity, nullptr);
}

void SceneScan::visit(const SceneObject& object, const glm::mat4& parentModel, const Animator* animator) {
    if (!object.activeInHierarchy()) return;
    const glm::mat4 model = parentModel * localMatrix(object.transform());
    const std::size_t firstRenderer = renderers_.size();
    const Animator* own = nullptr;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        Component* component = c.get();
        if (auto* r = dynamic_cast<Renderer*>(component)) {
            renderers_.push_back({r, model, animator});
        } else if (auto* anim = dynamic_cast<Animator*>(component)) {
            if (own == nullptr) own = anim;
        } else if (auto* e = dynamic_cast<UiElement*>(component)) {
            elements_.push_back(e);
        } else if (auto* a = dynamic_cast<AudioSource*>(component)) {
            audioSources_.push_back(a);
        } else if (auto* l = dynamic_cast<UiLayer*>(component)) {
            layers_.push_back(l);
        } else if (auto* cam = dynamic_cast<Camera*>(component)) {
            // The strict comparison keeps the earlier camera on a tie: depths 0, 1, 1 pick the
            // second.
            if (camera_ == nullptr || cam->depth > camera_->depth) {
                camera_ = cam;
                cameraModel_ = model;
            }
        } else if (auto* light = dynamic_cast<Light*>(component)) {
            if (light_ == nullptr) {
                light_ = light;
                lightModel_ = model;
            }
        } else if (auto* p = dynamic_cast<ParticleSystem*>(component)) {
            particles_.push_back({p, model});
        } else if (auto* t = dynamic_cast<TrailRenderer*>(component)) {
            trails_.push_back({t, model});
        }
    }
    // The animator may come after the renderers in the component list, so the entries this object
    // added are corrected once the loop ends. With 4 renderers on entry and 2 added, entries 4 and
    // 5 change. A disabled animator never gets here, leaving the inherited one in effect.
    if (own != nullptr) {
        animator = own;
        for (std::size_t i = firstRenderer; i < renderers_.size(); ++i)
            renderers_[i].animator = own;
    }
    for (const auto& child : object.children())
        visit(*child, model, animator);
}

}  // namespace croc::app::window
