#pragma once
// road_materi, road_materi1, road_materi2: load bodies that darken. When
// started each keeps the material list of `body`'s renderer; a collider tagged
// "Player" entering schedules "Material_coal" (1 s, 1 s and 0.5 s), which puts
// `black` first in that list and gives it back to the renderer, leaving the
// other materials as they were. road_materi also shows its falling-material
// animation at the entry. Nothing turns a body back.

#include <cstdint>
#include <memory>

#include "engine/core/list.hpp"
#include "engine/physics/contact.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

// What the three load bodies share.
class LoadBody : public croc::Behaviour {
  public:
    croc::List<std::shared_ptr<croc::Material>> Mat;  // `body`'s materials, taken when started
    std::shared_ptr<croc::Material> black;
    std::shared_ptr<croc::Material> white;  // not used
    croc::Handle<croc::SceneObject> body;

    static void describe(croc::TypeBuilder<LoadBody>& t);

    void onCreated() override;
    void onStarted() override;

    void Material_coal();

  protected:
    // True when the entering collider is tagged "Player".
    bool playerEntered(const croc::Contact& contact) const { return contact.tagId == playerTag_; }

  private:
    std::uint32_t playerTag_ = 0;
};

class road_materi : public LoadBody {
  public:
    croc::Handle<croc::SceneObject> Animation_fall;

    static constexpr double coalDelay = 1;
    static void describe(croc::TypeBuilder<road_materi>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
};

class road_materi1 : public LoadBody {
  public:
    static constexpr double coalDelay = 1;
    static void describe(croc::TypeBuilder<road_materi1>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
};

class road_materi2 : public LoadBody {
  public:
    static constexpr double coalDelay = 0.5;
    static void describe(croc::TypeBuilder<road_materi2>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
