/*
 * Runs the tower crane's pick and drop by level. The trigger callbacks show and hide two buttons,
 * blockbtn and blockmovebtn carry out the pick and the drop, and the level number from the
 * settings selects the stack, the set-down block and the first camera's place. Whether a block is
 * carried is recorded only by blocks1[0] being active: a pick shows it, a drop hides it, and the
 * drop zone reads it. The class-wide counter is both the number of picks and the index of the next
 * block.
 */
#include "game/construction/towerkrn.hpp"

#include <array>
#include <string>

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

using Objects = croc::List<croc::Handle<croc::SceneObject>>;

// Levels 11 and 16 share one place and 13 and 18 another. Where activate is false the camera is
// still moved, but its active state stays as the scene has it. Angles are written from 0 to 360,
// so 355.37 is a tilt of -4.63 degrees.
constexpr std::array<towerkrn::CameraPlace, 6> cameraPlaces = {{
    {3, true, {3.69f, 2.19f, -3.016f}, {21.85f, 355.37f, 0.036f}},
    {8, true, {-3.01f, 1.89f, 3.98f}, {15.5f, 106.4f, 0}},
    {11, false, {-3.23f, 2.14f, -3.48f}, {19.39f, 7.13f, 2.2f}},
    {13, true, {-4.065f, 2.06f, 3.32f}, {16.5f, 92.19f, 0}},
    {16, false, {-3.23f, 2.14f, -3.48f}, {19.39f, 7.13f, 2.2f}},
    {18, true, {-4.065f, 2.06f, 3.32f}, {16.5f, 92.19f, 0}},
}};

// The blocks1 entry a drop shows on `level`, or 0 when the level has no drop place.
int setDownEntryOf(int level) {
    // Entry 0 of blocks1 is the carried block and never a set-down one, which leaves 0 free to
    // mean none.
    switch (level) {
        case 3:
            return 1;
        case 8:
            return 2;
        case 13:
        case 18:
            return 3;
        default:
            return 0;
    }
}

// Counts entries only; whether each handle is set is not examined.
std::optional<std::string> atLeast(const Objects& list, std::size_t n, const char* name, const char* why) {
    if (list.size() >= n) return std::nullopt;
    return std::string(name) + " holds " + std::to_string(list.size()) + " entries, " + why;
}

// The walk stops at the first object with the tag, and a non-null result means that it stopped
// early.
bool sceneHasTag(const croc::World& world, std::string_view tag) {
    return croc::walkScene(world.roots(), [&](const croc::SceneObject& o) {
               return o.compareTag(tag) ? croc::Walk::Stop : croc::Walk::Continue;
           }) != nullptr;
}

}  // namespace

const towerkrn::CameraPlace* towerkrn::cameraPlaceOf(int level) {
    for (const CameraPlace& place : cameraPlaces)
        if (place.level == level) return &place;
    return nullptr;
}

void towerkrn::describe(croc::TypeBuilder<towerkrn>& t) {
    using T = towerkrn;
    CROC_FIELDS(t, btns, blocks, blocks1, camera1, camera2, Y, blvl3, blvl8, blvl13, blvl18);
    CROC_CLASS_FIELDS(t, a, tw);
    CROC_OPS(t, blockbtn, blockmovebtn);
    t.expect("btns holds the pick and drop buttons",
             [](const T& c) { return atLeast(c.btns, 2, "btns", "the pick and drop buttons need 2"); });
    t.expect("blocks1 holds the carried block and the three set-down blocks", [](const T& c) {
        return atLeast(c.blocks1, 4, "blocks1",
                       "the carried block and the blocks set down on 3, 8, 13/18 need 4");
    });
    t.expect("each stack holds the 4 blocks a level picks", [](const T& c) -> std::optional<std::string> {
        // blvl18 is left out because stackOf gives level 18 the blvl13 stack.
        const std::pair<const Objects*, const char*> stacks[] = {
            {&c.blocks, "blocks"}, {&c.blvl3, "blvl3"}, {&c.blvl8, "blvl8"}, {&c.blvl13, "blvl13"}};
        for (const auto& [stack, name] : stacks)
            if (auto problem = atLeast(*stack, stackUsed, name, "a level's four picks need 4"))
                return problem;
        return std::nullopt;
    });
    t.expect("Y starts taller than four picks take off", [](const T& c) -> std::optional<std::string> {
        if (!c.Y) return "Y is not set";
        const float y = c.Y->transform().localScale().y;
        // Four picks of 0.7 take off 2.8, so a start of 3.0 ends near 0.2, while 2.8 would end
        // flat at 0 and is refused.
        if (y > stackUsed * pickShrink) return std::nullopt;
        return "Y's local scale y is " + std::to_string(y) + ", four picks take 2.8 off it";
    });
    t.expect("zones tagged \"blockpick\" and \"river\"", [](const T& c) -> std::optional<std::string> {
        for (const char* tag : {"blockpick", "river"})
            if (!sceneHasTag(c.world(), tag))
                return std::string("no scene object is tagged \"") + tag + "\": its button never shows";
        return std::nullopt;
    });
}

void towerkrn::onCreated() {
    tw = this;
    pickTag_ = world().tagId("blockpick");
    dropTag_ = world().tagId("river");
}

void towerkrn::onStarted() {
    // The counter is class-wide and outlives the object. Without this reset, a scene started after
    // four picks would begin at 4 and blockbtn would find no block to take.
    a = 0;
    const CameraPlace* place = cameraPlaceOf(settings().get(keys::LevelNumber));
    if (place == nullptr) return;
    if (place->activate) camera1->setActive(true);
    camera1->transform().setLocalPosition(place->position);
    camera1->transform().setLocalEulerAngles(place->eulerAngles);
}

void towerkrn::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId == pickTag_) btns[0]->setActive(true);
    // The carried block is looked at only on entry, so the pick has to come before the load point
    // enters the drop zone.
    if (contact.tagId == dropTag_ && blocks1[0]->activeInHierarchy()) btns[1]->setActive(true);
}

void towerkrn::onTriggerLeave(const croc::Contact& contact) {
    if (contact.tagId == pickTag_) btns[0]->setActive(false);
    if (contact.tagId == dropTag_) btns[1]->setActive(false);
}

Objects* towerkrn::stackOf(int level) {
    switch (level) {
        case 1:
        case 6:
        case 11:
        case 16:
            return &blocks;
        case 3:
            return &blvl3;
        case 8:
            return &blvl8;
        case 13:
        case 18:
            return &blvl13;
        default:
            return nullptr;
    }
}

void towerkrn::blockbtn() {
    croc::Transform& y = Y->transform();
    // Runs before the level is looked up, so Y shrinks on every level, with or without a stack.
    y.setLocalScale(y.localScale() - croc::Vec3(0, pickShrink, 0));
    btns[0]->setActive(false);
    camera1->setActive(false);
    camera2->setActive(true);

    const int level = settings().get(keys::LevelNumber);
    // Picks 0 to 3 take entries 0 to 3; a fifth finds the counter at 4 and takes nothing. The
    // bounds keep the index inside the four entries that describe asks for.
    if (Objects* stack = stackOf(level); stack != nullptr && a >= 0 && a < stackUsed) {
        (*stack)[a]->setActive(false);
        blocks1[0]->setActive(true);
        if (level == 3 && a == 0) log().game("lvl3");
    }
    // Raised after its use as an index, and also when no block was taken.
    ++a;
}

void towerkrn::blockmovebtn() {
    const int entry = setDownEntryOf(settings().get(keys::LevelNumber));
    // Leaves before anything changes, so on a level without a drop place the block stays carried
    // and the button stays as it was.
    if (entry == 0) return;
    // Hiding this entry also ends the carrying: entering the drop zone again does not show the
    // button until another pick. On level 18, for example, entry 3 then appears in its place.
    blocks1[0]->setActive(false);
    blocks1[entry]->setActive(true);
    btns[1]->setActive(false);
}

}  // namespace croc::game
