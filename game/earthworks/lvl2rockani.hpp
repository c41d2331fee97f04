#pragma once
// lvl2rockani: a rock piece to drill. The first entry of a collider tagged
// "Player" starts the linked rock animation `a`, counts the piece in the
// class-wide `numb` (logged), shows the dust 1 s later ("mc1") and hides the
// piece 2 s later ("mc"); later entries of the same piece do nothing. Every
// frame it copies `numb` into `numb1` for the drilling bar, which starts the
// count from 0 when it starts (drill), so a replayed level counts afresh.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/earthworks/rock.hpp"

namespace croc::game {

class lvl2rockani : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> rock;
    croc::Handle<croc::SceneObject> particles;
    croc::Handle<game::rock> a;
    bool q = false;  // this piece has been hit
    static inline int numb = 0;
    int numb1 = 0;

    static constexpr double hideDelay = 2;
    static constexpr double dustDelay = 1;

    static void describe(croc::TypeBuilder<lvl2rockani>& t);

    void onCreated() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void mc() { rock->setActive(false); }
    void mc1() { particles->setActive(true); }

  private:
    std::uint32_t playerTag_ = 0;
};

}  // namespace croc::game
