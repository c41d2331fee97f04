#pragma once
// unloadblocks: an unloading zone. When started it shows its first
// after-object; while a collider tagged "block" or "block1" stays in its
// trigger volume the matching flag is set (and logged every physics step), and
// it is cleared when that collider leaves. Nothing reads the flags yet.

#include <cstdint>

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class script_handler;

class unloadblocks : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> blocks;   // not used
    croc::List<croc::Handle<croc::SceneObject>> blocks1;  // not used
    croc::List<croc::Handle<croc::SceneObject>> cubesafter;
    croc::List<croc::Handle<croc::SceneObject>> cubesbefore;  // not used
    static inline int a = 0;
    croc::Handle<croc::SceneObject> camera1;  // not used
    croc::Handle<croc::SceneObject> camera2;  // not used
    bool col = false;                         // a "block" collider stays inside
    bool col1 = false;                        // a "block1" collider stays inside
    bool fun = false;                         // not used
    croc::Handle<script_handler> p;           // not used
    static inline bool winnn = false;         // not used

    static void describe(croc::TypeBuilder<unloadblocks>& t);

    void onCreated() override;
    void onStarted() override;
    void onTriggerStay(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;

    void camer() {}
    void win() {}

  private:
    std::uint32_t blockTag_ = 0;
    std::uint32_t block1Tag_ = 0;
};

}  // namespace croc::game
