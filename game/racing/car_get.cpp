/*
 * Sets up the race from three stored numbers. onCreated reads them in turn: BusNumber picks the
 * player's car, TrackNumber moves all ten cars to a grid, and LevelNumber may hide four rivals.
 * onStarted then looks up the level's mode for the knockout objects and finish lines, and
 * schedules startLine. A number outside the range a step knows leaves that step undone and the
 * scene as it was.
 */
#include "game/racing/car_get.hpp"

#include <optional>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/racing/race_levels.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

using Ref = croc::Handle<croc::SceneObject>;
using racing::RaceMode;

// Row k serves track k + 1. A further row would also need its own Animator boolean and waypoint
// set in placeOnGrid.
constexpr std::array<CarGet::Grid, 3> grids = {{
    {275,
     {540, 0.2f, 545},
     {{{520, 0.2f, 546}, {530, 0.2f, 540}, {538, 0.2f, 538}, {520, 0.2f, 542}, {530, 0.2f, 545}}}},
    {262,
     {480, 0.2f, 740},
     {{{465, 0.2f, 737}, {472, 0.2f, 732}, {480, 0.2f, 735}, {460, 0.2f, 731}, {472, 0.2f, 738}}}},
    {180,
     {685, 0.5f, 1090},
     {{{685, 0.5f, 1070}, {690, 0.5f, 1080}, {691, 0.5f, 1088}, {690, 0.5f, 1070}, {685, 0.5f, 1080}}}},
}};

void place(const Ref& car, const croc::Vec3& position, float heading) {
    car->transform().setPosition(position);
    // These are local angles, so a rotated parent would add its own turn to the heading.
    car->transform().setLocalEulerAngles({0, heading, 0});
}

}  // namespace

const CarGet::Grid* CarGet::gridOf(int track) {
    // The range is tested before the cast, since track 0 would otherwise become a huge unsigned
    // index.
    if (track < 1 || track > static_cast<int>(grids.size())) return nullptr;
    return &grids[static_cast<std::size_t>(track - 1)];
}

void CarGet::describe(croc::TypeBuilder<CarGet>& t) {
    CROC_FIELDS(t, Jafreerson, Smithcoupe, Shubert, Mercedes, Lassiter, JafreersonAI, SmithcoupeAI, ShubertAI,
                MercedesAI, LassiterAI, WayPoint1, WayPoint2, WayPoint3, knockout, RccCamera, StartLine1,
                StartLine2, StartLine3, EndLine1, EndLine2, EndLine3);
    CROC_OPS(t, startLine);
    t.expect("RccCamera carries an Animator", [](const CarGet& c) -> std::optional<std::string> {
        if (c.RccCamera && c.RccCamera->getComponent<croc::Animator>() != nullptr) return std::nullopt;
        return std::string("RccCamera is no object with an Animator: the track's camera booleans go nowhere");
    });
    t.expect("every car, waypoint set and line is set", [](const CarGet& c) -> std::optional<std::string> {
        const std::pair<const Ref*, const char*> refs[] = {
            {&c.Jafreerson, "Jafreerson"},     {&c.Smithcoupe, "Smithcoupe"},
            {&c.Shubert, "Shubert"},           {&c.Mercedes, "Mercedes"},
            {&c.Lassiter, "Lassiter"},         {&c.JafreersonAI, "JafreersonAI"},
            {&c.SmithcoupeAI, "SmithcoupeAI"}, {&c.ShubertAI, "ShubertAI"},
            {&c.MercedesAI, "MercedesAI"},     {&c.LassiterAI, "LassiterAI"},
            {&c.WayPoint1, "WayPoint1"},       {&c.WayPoint2, "WayPoint2"},
            {&c.WayPoint3, "WayPoint3"},       {&c.knockout, "knockout"},
            {&c.StartLine1, "StartLine1"},     {&c.StartLine2, "StartLine2"},
            {&c.StartLine3, "StartLine3"},     {&c.EndLine1, "EndLine1"},
            {&c.EndLine2, "EndLine2"},         {&c.EndLine3, "EndLine3"}};
        // Stops at the first unset handle, so a scene that lacks several reports them one check at
        // a time.
        for (const auto& [ref, name] : refs)
            if (!*ref) return std::string(name) + " is not set";
        return std::nullopt;
    });
}

void CarGet::onCreated() {
    showPlayerCar(settings().get(keys::BusNumber));
    placeOnGrid(settings().get(keys::TrackNumber));
    keepOneRival(settings().get(keys::LevelNumber));
}

void CarGet::showPlayerCar(int bus) {
    // This is not the order of the fields: BusNumber 2 shows Jafreerson. Reordering the array
    // would change which car a stored number means.
    const Ref* cars[] = {&Mercedes, &Shubert, &Jafreerson, &Lassiter, &Smithcoupe};  // by BusNumber
    if (bus < 0 || bus >= 5) return;
    for (int k = 0; k < 5; ++k)
        (*cars[k])->setActive(k == bus);
}

void CarGet::placeOnGrid(int track) {
    const Grid* grid = gridOf(track);
    if (grid == nullptr) return;
    croc::Animator* animator = RccCamera->getComponent<croc::Animator>();
    // Thrown before the waypoint sets and cars are touched. The player's car has been chosen by
    // then, but keepOneRival does not run.
    if (animator == nullptr) throw croc::MissingReference("an object without an Animator", &RccCamera);
    // Past the gridOf test the track is 1 to 3, so exactly one boolean and one waypoint set are
    // on: track 2 gives false, true, false.
    animator->setBool("R1", track == 1);
    animator->setBool("R2", track == 2);
    animator->setBool("R3", track == 3);
    WayPoint1->setActive(track == 1);
    WayPoint2->setActive(track == 2);
    WayPoint3->setActive(track == 3);
    // All five player models move, shown or not, so this step does not depend on which one
    // showPlayerCar chose.
    for (const Ref* car : {&Jafreerson, &Smithcoupe, &Shubert, &Mercedes, &Lassiter})
        place(*car, grid->player, grid->heading);
    const Ref* rivals[] = {&JafreersonAI, &SmithcoupeAI, &ShubertAI, &MercedesAI, &LassiterAI};
    // The index pairs car and spot: on track 1, k = 3 puts MercedesAI at {520, 0.2, 542}. The list
    // above must therefore keep the order of Grid's rivals.
    for (std::size_t k = 0; k < grid->rivals.size(); ++k)
        place(*rivals[k], grid->rivals[k], grid->heading);
}

void CarGet::keepOneRival(int level) {
    const Ref* kept = level == 10   ? &LassiterAI
                      : level == 11 ? &MercedesAI
                      : level == 12 ? &SmithcoupeAI
                                    : nullptr;
    // On levels other than 10, 11 and 12 the rivals stay as they are.
    if (kept == nullptr) return;
    // Only switches rivals off; the kept one is not activated here, so it has to be active in the
    // scene already.
    for (const Ref* rival : {&JafreersonAI, &SmithcoupeAI, &ShubertAI, &MercedesAI, &LassiterAI})
        if (rival != kept) (*rival)->setActive(false);
}

void CarGet::onStarted() {
    const racing::RaceLevel* level = racing::raceLevel(settings().get(keys::LevelNumber));
    // A null level makes both flags false, which leaves the knockout objects and the finish lines
    // untouched.
    const bool knockoutLevel = level != nullptr && level->mode == RaceMode::Knockout;
    const bool timeTrial = level != nullptr && level->mode == RaceMode::TimeTrial;
    if (knockoutLevel) knockout->setActive(true);
    // Both modes lose the finish lines of all three tracks, so the track number is not needed
    // here.
    if (knockoutLevel || timeTrial) {
        EndLine1->setActive(false);
        EndLine2->setActive(false);
        EndLine3->setActive(false);
    }
    // The string must match the operation listed in describe. The delay counts from the start of
    // this behaviour, not from its creation.
    invoke("startLine", startLineTime);
}

void CarGet::startLine() {
    StartLine1->setActive(false);
    StartLine2->setActive(false);
    StartLine3->setActive(false);
}

}  // namespace croc::game
