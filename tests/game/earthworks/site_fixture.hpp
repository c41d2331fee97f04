#pragma once
// An earthworks level for the behaviours that end one: the crocodile-free
// level of the hunt fixture (level manager, outcome "Outcome", end screen "Ui/End")
// with the site's own objects added, one physics step a frame.

#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/world.hpp"
#include "tests/support/scene_builder.hpp"

namespace croc::game::test {

inline constexpr int stepsPerSecond = 50;  // frames of the site's world per second

struct Site {
    std::unique_ptr<croc::World> world;

    croc::SceneObject& object(const std::string& path) const;
    bool active(const std::string& path) const { return object(path).activeSelf(); }
    int key(const std::string& name) const;
    // The end screen (completed or failed) is shown.
    bool endScreenOn() const;
    const std::string& text(const std::string& path) const;
    void place(const std::string& path, const croc::Vec3& where) const;
    void seconds(double s) const { world->frames(static_cast<int>(std::lround(s * stepsPerSecond))); }
};

// The site at LevelNumber `level`, its objects after the level's, its assets merged in.
Site makeSite(int level, croc::test::scene::Json objects,
              croc::test::scene::Json assets = croc::test::scene::Json::object());

}  // namespace croc::game::test
