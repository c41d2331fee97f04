#pragma once
// The animation module: animator controllers (asset section "controllers")
// run by Animator components, clips (section "animations") played by
// LegacyAnimation components, and the AnimationSystem that advances both once
// a frame on scaled game time, after the behaviours' frame events.
//
// Script expectations: `expect animstate OBJ STATE` (the first Animator on OBJ),
// `expect animparam OBJ NAME VALUE`.

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/legacy_animation.hpp"
#include "engine/scene/live_list.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class TypeRegistry;
class World;

class AnimationSystem : public System {
  public:
    void add(Animator& animator) { animators_.add(animator); }
    void add(LegacyAnimation& player) { players_.add(player); }
    void frame(double scaledDt) override;

  private:
    LiveList<Animator> animators_;
    LiveList<LegacyAnimation> players_;
};

// Both are safe to call twice.
void registerAnimTypes(TypeRegistry& registry);
void installAnim(World& world);

}  // namespace croc
