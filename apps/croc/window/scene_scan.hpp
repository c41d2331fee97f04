#pragma once
// SceneScan: one walk over the objects active in the hierarchy, after each
// frame, collecting what the window draws and plays: renderers with their
// world matrices and animators, the view camera, the first light, particle systems, trails,
// the interface's layers and elements, and the audio sources. Inactive
// subtrees are skipped whole. The lists are kept between frames, so a scan
// allocates only when a scene grows.

#include <glm/mat4x4.hpp>
#include <vector>

namespace croc {
class World;
class SceneObject;
class Renderer;
class Animator;
class Camera;
class Light;
class ParticleSystem;
class TrailRenderer;
class UiLayer;
class UiElement;
class AudioSource;
class Component;
class Transform;
}  // namespace croc

namespace croc::app::window {

class SceneScan {
  public:
    void scan(const World& world);

    struct Drawn {
        const Renderer* renderer;
        glm::mat4 model;
        const Animator* animator;  // the nearest on the object or above it (plays its model); may be null
    };
    struct Effect {
        Component* component;  // ParticleSystem or TrailRenderer
        glm::mat4 model;
    };

    const std::vector<Drawn>& renderers() const { return renderers_; }
    // Of the live cameras, the highest depth (the first in scene order among equals); nullptr when none.
    const Camera* camera() const { return camera_; }
    const glm::mat4& cameraModel() const { return cameraModel_; }
    const Light* light() const { return light_; }
    const glm::mat4& lightModel() const { return lightModel_; }
    const std::vector<Effect>& particles() const { return particles_; }
    const std::vector<Effect>& trails() const { return trails_; }
    // Live layers and elements in scene order (an element's layer may be hidden).
    const std::vector<const UiLayer*>& layers() const { return layers_; }
    const std::vector<const UiElement*>& elements() const { return elements_; }
    const std::vector<AudioSource*>& audioSources() const { return audioSources_; }

  private:
    void visit(const SceneObject& object, const glm::mat4& parentModel, const Animator* animator);

    std::vector<Drawn> renderers_;
    const Camera* camera_ = nullptr;
    glm::mat4 cameraModel_{1};
    const Light* light_ = nullptr;
    glm::mat4 lightModel_{1};
    std::vector<Effect> particles_;
    std::vector<Effect> trails_;
    std::vector<const UiLayer*> layers_;
    std::vector<const UiElement*> elements_;
    std::vector<AudioSource*> audioSources_;
};

// T * R * S of a transform's local values.
glm::mat4 localMatrix(const Transform& transform);

}  // namespace croc::app::window
