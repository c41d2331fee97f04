#pragma once
// planon: a planting spot. When created it sets the class-wide count of spots
// still to plant from LevelNumber (12 on levels 2 and 14, 18 on levels 8 and
// 20, unchanged on the others), so a spot created later resets it. The first
// collider tagged "Player" that enters switches the spot's collider off,
// counts it down and shows the seedling 1 s later ("pla").

#include <optional>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class planon : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> plant;  // the seedling shown on this spot
    static inline int a = 0;                // spots still to plant
    static inline croc::Handle<planon> b;   // the spot created last

    static constexpr double seedlingDelay = 1;  // s

    // The count a level sets, or none for a level that leaves it as it is.
    static std::optional<int> spotsOfLevel(int level);

    static void describe(croc::TypeBuilder<planon>& t);

    void onCreated() override;
    void onTriggerEnter(const croc::Contact& contact) override;
    void pla();
};

}  // namespace croc::game
