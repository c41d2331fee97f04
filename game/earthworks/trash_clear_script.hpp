#pragma once
// trash_clear_script: the rubbish zone. It counts the colliders tagged "trash"
// inside its trigger volume (those that start inside are counted by their
// first entry reports), shows the count on `trash` every frame and logs each
// change. The exit that leaves the count at 0 wins the level through the
// level outcome, once: the class-wide `win` guards it until the next start.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/text.hpp"

namespace croc::game {

class script_handler;

class trash_clear_script : public croc::Behaviour {
  public:
    int count = 0;  // trash colliders inside
    static inline bool win = false;
    croc::Handle<script_handler> win2;
    croc::Handle<croc::SceneObject> trashpanel;
    croc::Handle<croc::Text> trash;

    static void describe(croc::TypeBuilder<trash_clear_script>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;

    void win3();

  private:
    std::uint32_t trashTag_ = 0;
};

}  // namespace croc::game
