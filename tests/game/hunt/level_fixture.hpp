#pragma once
// A small hunt level for the level manager, intro hand-over and outcome tests:
// the level manager first in scene order, then the level outcome, an ad
// manager, twenty level set-ups and instruction panels (each panel with a
// dismiss button), the intro camera with a 2 s flight ending in "New State",
// the hunger meter and star display, the end screen and a crocodile model
// whose animator has the "death" parameter.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/scene/world.hpp"
#include "platform/ads/recording_ads_sdk.hpp"

namespace croc::game::test {

struct LevelOptions {
    std::map<std::string, int> keys;  // settings written before the scene is created
    float timerr = 0;
    bool levelset = false;
    int levelnumber = 0;
    int instructionCount = 20;
    int starNumber = 0;
    bool crocodile = true;  // the crocodile model with crocanicontrol
    bool adManager = true;
    bool levelManager = true;
    bool outcome = true;
};

inline constexpr float introFlight = 2;  // seconds of the intro camera's flight

// The level scene as JSON.
std::string levelScene(const LevelOptions& options);

// A World whose build holds the level as "gamplay" and a "PlayScreen1" stub; the level is loaded.
// The ads SDK is a recording one with an interstitial loaded.
struct Level {
    std::unique_ptr<croc::World> world;
    croc::platform::RecordingAdsSdk* ads = nullptr;

    croc::SceneObject& object(const std::string& path) const;
    bool active(const std::string& path) const { return object(path).activeInHierarchy(); }
    int key(const std::string& name) const { return world->settings().get(name); }
    float meter() const;
    void setMeter(float value) const;
    bool layerOn(const std::string& path) const;
    bool imageOn(const std::string& path) const;
    const std::string& text(const std::string& path) const;
    // Engine lines of the log (faults caught at dispatch).
    std::vector<std::string> engineLines() const;
};

Level makeLevel(const LevelOptions& options = {});

// Names a parameterised case by its `name`.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

// Path of level set-up i (0 to 19) and of instruction panel i.
std::string levelPath(int index);
std::string panelPath(int index);

}  // namespace croc::game::test
