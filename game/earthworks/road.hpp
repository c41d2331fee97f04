#pragma once
// The road sections the player lays by driving over marked places. Each acts
// on every entry of a collider tagged "Player" and on nothing else:
//   road      shows `road1` 0.8 s later ("roo1234");
//   road1     shows `road2` at once;
//   roadnew   0.5 s later ("road") shows the finished surface, then its
//             falling-material animation; logs "collidinggggggg" at the entry;
//   roaddown  lowers `wheat` 4 m in world space, again at every entry.

#include <cstdint>

#include "engine/physics/contact.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

// What the sections share: the "Player" tag, interned when created.
class RoadSection : public croc::Behaviour {
  public:
    void onCreated() override;

  protected:
    bool playerEntered(const croc::Contact& contact) const { return contact.tagId == playerTag_; }

  private:
    std::uint32_t playerTag_ = 0;
};

class road : public RoadSection {
  public:
    croc::Handle<croc::SceneObject> road1;

    static constexpr double showDelay = 0.8;
    static void describe(croc::TypeBuilder<road>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
    void roo1234() { road1->setActive(true); }
};

class road1 : public RoadSection {
  public:
    croc::Handle<croc::SceneObject> road2;

    static void describe(croc::TypeBuilder<road1>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
};

class roadnew : public RoadSection {
  public:
    croc::Handle<croc::SceneObject> Road_mat;
    croc::Handle<croc::SceneObject> animationfall;

    static constexpr double finishDelay = 0.5;
    static void describe(croc::TypeBuilder<roadnew>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
    void road();
};

class roaddown : public RoadSection {
  public:
    croc::Handle<croc::SceneObject> wheat;

    static constexpr float drop = 4;  // m
    static void describe(croc::TypeBuilder<roaddown>& t);
    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
