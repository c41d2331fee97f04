/*
 * Turns the guide arrows by two constexpr tables in which order is priority: each frame the search
 * stops at the first tag that finds a group, and later rows are not looked up. The same tables
 * yield the tag lists for the scene checks, so an added row is both followed and checked. No
 * target is remembered between frames; a smooth turn goes on from the rotation the arrow already
 * has.
 */
#include "game/props/aim.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/facing.hpp"
#include "game/props/scene_checks.hpp"

namespace croc::game {

namespace {

enum class Turn { Smooth, Instant };

struct Objective {
    std::string_view tag;
    Turn turn;
    bool logTag;     // the tag's name, every frame it is the one followed
    bool logObject;  // each nearer object's name
};

// Moving a row changes which objective wins: an "EndBox" is followed only while no "aim", "aim1"
// or "aim2" is found.
constexpr std::array aimObjectives{
    Objective{"aim", Turn::Smooth, false, true},      Objective{"aim1", Turn::Smooth, true, false},
    Objective{"aim2", Turn::Smooth, true, false},     Objective{"EndBox", Turn::Instant, false, false},
    Objective{"lvl1", Turn::Instant, false, false},   Objective{"18lvl1", Turn::Instant, false, false},
    Objective{"18lvl2", Turn::Instant, false, false}, Objective{"18lvl3", Turn::Instant, false, false},
};

constexpr std::array aim2Objectives{
    Objective{"truck", Turn::Instant, false, false},
    Objective{"bomb", Turn::Instant, false, false},
    Objective{"bombblast", Turn::Instant, false, false},
};

template <std::size_t N>
constexpr std::array<std::string_view, N> tagsOf(const std::array<Objective, N>& objectives) {
    std::array<std::string_view, N> tags{};
    for (std::size_t i = 0; i < N; ++i)
        tags[i] = objectives[i].tag;
    return tags;
}
// The check registered in describe keeps a span over this array, not a copy, so the array must
// outlive that call, as it does at namespace scope.
constexpr auto aimTags = tagsOf(aimObjectives);
constexpr auto aim2Tags = tagsOf(aim2Objectives);

// Works on the first objective some active object carries; the rest wait for another frame.
template <std::size_t N>
void pointAtNearest(croc::Behaviour& arrow, const std::array<Objective, N>& objectives) {
    croc::World& world = arrow.world();
    for (const Objective& objective : objectives) {
        const std::vector<croc::SceneObject*> group = world.findWithTag(objective.tag);
        if (group.empty()) continue;
        if (objective.logTag) arrow.log().game(std::string(objective.tag));
        croc::Transform& t = arrow.transform();
        const croc::Vec3 from = t.position();
        // The callback runs for each object nearer than those before it, not just for the nearest:
        // at distances 9, 5 and 7 it turns for 9 and then for 5. An instant turn replaces the one
        // before, so the nearest wins; smooth turns add up, each starting from the rotation the
        // last one left.
        turnTowardEachNearer(group, from, [&](croc::SceneObject& o) {
            const croc::Vec3 target = o.transform().position();
            if (objective.turn == Turn::Instant) {
                t.lookAt(target);
            } else {
                turnLevelToward(t, from, target, arrow.deltaTime());
            }
            if (objective.logObject) arrow.log().game(o.name());
        });
        return;
    }
}

}  // namespace

void aim::describe(croc::TypeBuilder<aim>& t) {
    CROC_FIELDS(t, CubeArrow);
    expectTagged(t, aimTags, "the arrow never turns");
}

void aim::onAfterFrame() {
    pointAtNearest(*this, aimObjectives);
}

void aim2::describe(croc::TypeBuilder<aim2>& t) {
    CROC_FIELDS(t, CubeArrow);
    expectTagged(t, aim2Tags, "the arrow never turns");
}

void aim2::onAfterFrame() {
    pointAtNearest(*this, aim2Objectives);
}

}  // namespace croc::game
