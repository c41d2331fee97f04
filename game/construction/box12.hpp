#pragma once
// box12: a second box collider on its own object that some levels use. When
// started it enables that collider on levels 4, 5, 10, 11, 16, 17, 22 and 23;
// `colll` (bound in the scene) makes it solid.

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class BoxCollider;
}  // namespace croc

namespace croc::game {

class box12 : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::BoxCollider>> colliders;  // its object's, in component order; when started

    static void describe(croc::TypeBuilder<box12>& t);

    // Whether `level` enables the second collider.
    static bool usesSecondCollider(int level);

    void onStarted() override;

    void colll();
};

}  // namespace croc::game
