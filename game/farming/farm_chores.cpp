/*
 * Runs the farm level's work: counts the plants at start, lowers the counts as the farmer takes
 * them, and finishes once the spots are planted and the field is clear. Walking is tracked in
 * physics steps, while progress is checked each frame. Planting is not reported to this class; it
 * is read from the seedlings that planon shows. The status text is rebuilt only when a count has
 * changed.
 */
#include "game/farming/farm_chores.hpp"

#include <fmt/format.h>
#include <optional>
#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "game/farming/movs.hpp"
#include "game/farming/planon.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

constexpr std::string_view weedTag = "pullplant";
constexpr std::string_view cropTag = "plantcut";
// Compared with a squared length, so it stands for a move of 0.0001 m, or 0.1 mm, per step.
constexpr float stillSquared = 1e-8f;  // m²: a smaller move in a physics step is standing still

}  // namespace

void farm_chores::describe(croc::TypeBuilder<farm_chores>& t) {
    CROC_FIELDS(t, reach, extraSpots, spots, status, onDone, done);
    CROC_OPS(t, pull, cut);
    t.expect("spots that each plant a seedling", [](const farm_chores& f) -> std::optional<std::string> {
        if (f.spots.length() < fewSpots)
            return fmt::format("spots has {} entries: a level lays out at least {}", f.spots.length(),
                               fewSpots);
        // One spot without a planon could never count as planted, which would keep the total short
        // for good.
        for (int i = 0; i < f.spots.length(); ++i) {
            const croc::SceneObject* spot = f.spots[i].get();
            if (spot == nullptr || spot->getComponent<planon>() == nullptr)
                return fmt::format("spots[{}] has no planon: the level can never be done", i);
        }
        return std::nullopt;
    });
    t.expect("a status text", [](const farm_chores& f) -> std::optional<std::string> {
        if (f.status) return std::nullopt;
        return std::string("status is not set: the player never sees what is left");
    });
}

int farm_chores::spotsOfLevel(int level) {
    // Levels for which planon gives no count fall back to 12.
    return planon::spotsOfLevel(level).value_or(fewSpots);
}

void farm_chores::onStarted() {
    const bool many = spotsOfLevel(settings().get(keys::LevelNumber)) > fewSpots;
    if (extraSpots) extraSpots->setActive(many);
    // Counted once; from here on only pull and cut lower these numbers.
    weeds_ = static_cast<int>(world().findWithTag(weedTag).size());
    crops_ = static_cast<int>(world().findWithTag(cropTag).size());
    walker_ = object().getComponent<movs>();
    // Starting from the present position keeps the first physics step from seeing a false move.
    lastPosition_ = transform().position();
    showStatus();
}

// Checked every physics step, where the farmer's controller moves it: a frame may have none.
void farm_chores::onPhysicsStep() {
    followWalk();
}

void farm_chores::onFrame() {
    if (done) return;
    const int planted = spotsPlanted();
    if (planted != shownPlanted_ || plantsLeft() != shownLeft_) showStatus();
    // Both conditions must hold: with 12 spots shown, 12 planted and 1 weed left, the work goes
    // on.
    if (planted < spotsShown() || plantsLeft() > 0) return;
    // Set before the bindings run, so later frames return at the top and onDone is not run again.
    done = true;
    status->setText("All done!");
    croc::invokeAll(world(), onDone);
}

void farm_chores::pull() {
    if (take(weedTag)) --weeds_;
}

void farm_chores::cut() {
    if (take(cropTag)) --crops_;
}

int farm_chores::spotsShown() const {
    int shown = 0;
    for (const auto& spot : spots)
        if (spot->activeInHierarchy()) ++shown;
    return shown;
}

int farm_chores::spotsPlanted() const {
    int planted = 0;
    for (const auto& spot : spots) {
        // Hidden spots are skipped, as in spotsShown, so both totals cover the same spots.
        if (!spot->activeInHierarchy()) continue;
        const planon* p = spot->getComponent<planon>();
        // A spot counts when its seedling is visible, which is later than the entry that planted
        // it.
        if (p != nullptr && p->plant && p->plant->activeSelf()) ++planted;
    }
    return planted;
}

bool farm_chores::take(std::string_view tag) {
    const croc::Vec3 from = transform().position();
    croc::SceneObject* nearest = nullptr;
    // Distances stay squared to avoid a root: a reach of 2.5 m gives a limit of 6.25.
    float best = reach * reach;
    for (croc::SceneObject* plant : world().findWithTag(tag)) {
        const croc::Vec3 d = plant->transform().position() - from;
        // Height is ignored, so a slope does not put a plant out of reach.
        const float distance2 = d.x * d.x + d.z * d.z;
        // Within reach, and ties keep the earlier plant.
        if (nearest == nullptr ? distance2 <= best : distance2 < best) {
            best = distance2;
            nearest = plant;
        }
    }
    if (nearest == nullptr) return false;
    // Hiding the plant takes it out of later searches, so it cannot be taken and counted twice.
    nearest->setActive(false);
    return true;
}

// The walking animation and sound follow the farmer's own moves, whoever moves it.
void farm_chores::followWalk() {
    const croc::Vec3 p = transform().position();
    const croc::Vec3 d = p - lastPosition_;
    lastPosition_ = p;
    const bool moving = d.x * d.x + d.z * d.z > stillSquared;
    // Acts only on a change between moving and still, so walk and idle are not called every step.
    if (moving == walking_ || !walker_) return;
    walking_ = moving;
    if (moving)
        walker_->walk();
    else
        walker_->idle();
}

void farm_chores::showStatus() {
    // Remembers what is displayed, for onFrame to compare with the current counts.
    shownPlanted_ = spotsPlanted();
    shownLeft_ = plantsLeft();
    status->setText(
        fmt::format("Planted {} of {}   Weeds {}   Crops {}", shownPlanted_, spotsShown(), weeds_, crops_));
}

}  // namespace croc::game
