#pragma once
// A World on one scene with LevelNumber stored before the scene is read, at the
// fixed step, one frame run: how the tests of level-driven behaviours start.

#include <memory>
#include <string>

#include "engine/store/settings_store.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {

inline std::unique_ptr<croc::World> atLevel(int level, const std::string& scene) {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    o.settings = std::make_unique<croc::SettingsStore>();
    o.settings->set(keys::LevelNumber, level);
    auto world = croc::test::worldWithScene(scene, std::move(o));
    world->frame();
    return world;
}

}  // namespace croc::game::test
