/*
 * Replaces the player's vehicle with a level's own car after enough time has been spent in the
 * zone. What differs between levels is kept as data in `handOvers`: onTriggerStay adds up the
 * time, tests the tag and finds the row, and `handOver` runs the common steps around that row's
 * own. The cars are named by pointers to members, so the one constant table holds no objects and
 * serves every instance.
 */
#include "game/earthworks/loader_script.hpp"

#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/earthworks/lvlrestri.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

using T = loader_script;

// Rows are found by their level number, so their order here is free. The same number picks the
// stage to show: level 8 opens entry 7 of `levels`.
const loader_script::HandOver loader_script::handOvers[4] = {
    {8,
     {nullptr, nullptr},
     &T::prado3,
     {510.2f, 6.98f, 317.5f},
     {0.2f, 87.78f, 359.59f},
     {nullptr, nullptr, nullptr}},
    {9,
     {&T::dummy_prado2, &T::dummy_prado1},
     &T::prado1,
     {505.3f, 3.16f, 317.31f},
     {356, 89.4f, 359.61f},
     {nullptr, nullptr, nullptr}},
    {13,
     {&T::dummy_prado2, &T::dummy_prado1},
     &T::prado4,
     {267.1f, 1.81f, 315.24f},
     {0, -90, 0},
     {&T::dummy_prado2, &T::dummy_prado1, &T::dummy_prado3}},
    {19,
     {nullptr, nullptr},
     &T::prado3,
     {356.09f, 20.03f, 616.6f},
     {2.31f, 187.02f, 3.2f},
     {&T::dummy_prado2, &T::dummy_prado1, nullptr}},
};

void loader_script::describe(croc::TypeBuilder<loader_script>& t) {
    CROC_FIELDS(t, levels, prado1, prado2, prado3, prado4, prado5, trailer, movelesstrailer, dummy_prado,
                dummy_prado1, dummy_prado2, dummy_prado3, dummy_prado4, dummy_prado5, endcan, parking,
                timeincr);
    t.expect("levels holds the stages of levels 8, 9, 13 and 19", [](const T& z) {
        // Built once, on the first check, from the table itself, so the levels checked cannot
        // drift from the levels handed over. As the highest is 19, `levels` needs at least 19
        // entries to pass.
        static const auto levels = [] {
            std::array<int, std::size(handOvers)> l{};
            for (std::size_t i = 0; i < l.size(); ++i)
                l[i] = handOvers[i].level;
            return l;
        }();
        return missingStages(z.levels, "levels", levels);
    });
    t.expect("the hand-over's cars and the parking marker are set", [](const T& z) {
        return unsetObjects({{z.prado1, "prado1"},
                             {z.prado3, "prado3"},
                             {z.prado4, "prado4"},
                             {z.dummy_prado1, "dummy_prado1"},
                             {z.dummy_prado2, "dummy_prado2"},
                             {z.dummy_prado3, "dummy_prado3"},
                             {z.parking, "parking"}});
    });
    t.expect("a vehicle tagged \"parkingtag\" and the player's tagged \"Player\"", [](const T& z) {
        return missingTags(z.world(), {"parkingtag", "Player"});
    });
}

void loader_script::onCreated() {
    parkingTag_ = world().tagId("parkingtag");
}

void loader_script::onTriggerStay(const croc::Contact& contact) {
    timeincr += deltaTime();
    // The comparison is strict, so a sum of exactly 5 still waits.
    if (timeincr <= stayNeeded) return;
    // Tested before the settings are read, so other colliders and the stays after a hand-over cost
    // no lookup.
    if (contact.tagId != parkingTag_ || handedOver_) return;
    const int level = settings().get(keys::LevelNumber);
    // The levels in the table are distinct, so at most one row runs. On another level none does,
    // and `handedOver_` stays false.
    for (const HandOver& h : handOvers)
        if (h.level == level) handOver(h);
}

// Marked done first: a scene fault part-way aborts this one attempt, not every later step.
void loader_script::handOver(const HandOver& h) {
    handedOver_ = true;
    croc::SceneObject* player = world().findWithTagFirst("Player");
    // Thrown before anything is destroyed or switched, so a scene without a player keeps its
    // objects as they were, although the one attempt is spent.
    if (player == nullptr) throw croc::MissingReference("no active object tagged \"Player\"", nullptr);
    world().destroy(*player);
    dummy_prado3->setActive(false);
    // Shows `prado3` on the two levels where it is the row's car and hides it on 9 and 13, where
    // another car takes over.
    prado3->setActive(h.level == 8 || h.level == 19);
    parking->setActive(false);

    for (Car c : h.deactivated)
        if (c != nullptr) (this->*c)->setActive(false);
    // Binds the row's pointer to member to this instance, then follows the handle to the object:
    // on level 13 that is `prado4`, placed at x 267.1 and turned -90 degrees about y.
    croc::SceneObject& car = *(this->*h.car);
    car.setActive(true);
    car.transform().setPosition(h.position);
    car.transform().setLocalEulerAngles(h.euler);
    // Must follow the deactivations: on level 13 `dummy_prado1`, `dummy_prado2` and `dummy_prado3`
    // are all switched off above and end active only because of this loop.
    for (Car c : h.activated)
        if (c != nullptr) (this->*c)->setActive(true);
    levels[h.level - 1]->setActive(true);
}

}  // namespace croc::game
