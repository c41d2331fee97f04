#pragma once
// loader_script: the hand-over zone of levels 8, 9, 13 and 19. Every stay
// report of any collider adds the step's time to `timeincr`, which is never
// reset, so time adds up across visits and over several colliders inside.
// Once it is above 5 s, the next stay of a collider tagged "parkingtag" on one
// of those levels removes the player's vehicle (tagged "Player"), places the
// level's car at its pose, switches the dummy cars and shows the level's next
// stage. The hand-over happens once; later stays change nothing.

#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class loader_script : public croc::Behaviour {
  public:
    using Car = croc::Handle<croc::SceneObject> loader_script::*;

    // One level's own steps of the hand-over, in order.
    struct HandOver {
        int level;
        Car deactivated[2];  // null entries skipped
        Car car;
        croc::Vec3 position;  // world
        croc::Vec3 euler;     // local, degrees
        Car activated[3];     // then the stage of the level, entry level - 1 of `levels`
    };
    static const HandOver handOvers[4];
    static constexpr float stayNeeded = 5;  // seconds of stay before the hand-over

    croc::List<croc::Handle<croc::SceneObject>> levels;
    croc::Handle<croc::SceneObject> prado1;
    croc::Handle<croc::SceneObject> prado2;  // not used
    croc::Handle<croc::SceneObject> prado3;
    croc::Handle<croc::SceneObject> prado4;
    croc::Handle<croc::SceneObject> prado5;           // not used
    croc::Handle<croc::SceneObject> trailer;          // not used
    croc::Handle<croc::SceneObject> movelesstrailer;  // not used
    croc::Handle<croc::SceneObject> dummy_prado;      // not used
    croc::Handle<croc::SceneObject> dummy_prado1;
    croc::Handle<croc::SceneObject> dummy_prado2;
    croc::Handle<croc::SceneObject> dummy_prado3;
    croc::Handle<croc::SceneObject> dummy_prado4;  // not used
    croc::Handle<croc::SceneObject> dummy_prado5;  // not used
    croc::Handle<croc::SceneObject> endcan;        // not used
    croc::Handle<croc::SceneObject> parking;
    float timeincr = 0;  // seconds of stay so far

    static void describe(croc::TypeBuilder<loader_script>& t);

    void onCreated() override;
    void onTriggerStay(const croc::Contact& contact) override;

  private:
    void handOver(const HandOver& h);

    std::uint32_t parkingTag_ = 0;
    bool handedOver_ = false;
};

}  // namespace croc::game
