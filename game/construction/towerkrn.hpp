#pragma once
// towerkrn: the tower crane's load point. Its trigger volume offers the pick
// button inside a zone tagged "blockpick" and the drop button inside a zone
// tagged "river" while a block is carried. A pick takes the next block of the
// level's stack (hides it, shows the carried block), shrinks `Y` and switches
// to the second camera; a drop sets the carried block down on the levels that
// have a drop place. The first camera is placed per level when started.

#include <cstdint>

#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class towerkrn : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> btns;     // 0 pick button, 1 drop button
    croc::List<croc::Handle<croc::SceneObject>> blocks;   // stack of levels 1, 6, 11, 16
    croc::List<croc::Handle<croc::SceneObject>> blocks1;  // 0 carried; 1, 2, 3 set down on 3, 8, 13/18
    static inline int a = 0;                              // picks since the crane scene started
    croc::Handle<croc::SceneObject> camera1;
    croc::Handle<croc::SceneObject> camera2;
    croc::Handle<croc::SceneObject> Y;  // shrinks by 0.7 a pick, without a lower bound
    croc::List<croc::Handle<croc::SceneObject>> blvl3;
    croc::List<croc::Handle<croc::SceneObject>> blvl8;
    croc::List<croc::Handle<croc::SceneObject>> blvl13;  // levels 13 and 18
    croc::List<croc::Handle<croc::SceneObject>> blvl18;  // not used
    static inline croc::Handle<towerkrn> tw;

    static constexpr int stackUsed = 4;        // entries 0 to 3 of a stack are picked
    static constexpr float pickShrink = 0.7f;  // off Y's local scale y at each pick

    // Where the first camera goes on a level of the table.
    struct CameraPlace {
        int level;
        bool activate;
        croc::Vec3 position;
        croc::Vec3 eulerAngles;  // degrees
    };
    // The level's placement, or nullptr for a level the table leaves alone.
    static const CameraPlace* cameraPlaceOf(int level);

    static void describe(croc::TypeBuilder<towerkrn>& t);

    void onCreated() override;
    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;

    void blockbtn();
    void blockmovebtn();

  private:
    // The stack a pick takes from on `level`, or nullptr when the level has none.
    croc::List<croc::Handle<croc::SceneObject>>* stackOf(int level);

    std::uint32_t pickTag_ = 0;
    std::uint32_t dropTag_ = 0;
};

}  // namespace croc::game
