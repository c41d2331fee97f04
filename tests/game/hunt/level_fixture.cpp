/*
 * Builds a complete hunt level as JSON, loads it into a World and gives tests short ways to read
 * and change it. makeLevel writes the settings first, creates the World from the text of
 * levelScene, then installs a recording ads SDK, and the returned Level owns the World. Components
 * refer to objects by path and buttons to operations by object name, so a name changed in one
 * place has to change in the other. Objects mostly start in the state opposite to the one a test
 * expects, which makes a switch by the code under test visible.
 */
#include "tests/game/hunt/level_fixture.hpp"

#include <stdexcept>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "platform/ads/ads_service.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {

using croc::test::scene::binding;
using croc::test::scene::component;
using croc::test::scene::disabled;
using croc::test::scene::inactive;
using croc::test::scene::layer;
using croc::test::scene::object;
using json = croc::test::scene::Json;

// Must agree with the "Set" objects that levelScene puts under "Levels"; the manager's levels
// field is filled from these paths.
std::string levelPath(int index) {
    return "Levels/Set" + std::to_string(index);
}
std::string panelPath(int index) {
    return "Ui/Instructions/Panel" + std::to_string(index);
}

// The options decide which components exist and what their fields hold. Apart from the manager,
// outcome, ads and crocodile objects, the scene has the same objects whatever the options say.
std::string levelScene(const LevelOptions& options) {
    json levels = json::array(), sets = json::array();
    for (int i = 0; i < 20; ++i) {
        // The path and the object are made in the same pass, so element i of the levels field
        // refers to child i of "Levels". All set-ups start inactive, and one that is active later
        // was chosen by the manager.
        levels.push_back(levelPath(i));
        sets.push_back(inactive("Set" + std::to_string(i)));
    }
    json instructions = json::array(), panels = json::array();
    for (int i = 0; i < 20; ++i) {
        // A smaller count shortens the manager's list but not the scene. With 5, the field has
        // elements 0 to 4 while panels 5 to 19 still exist and can be looked up.
        if (i < options.instructionCount) instructions.push_back(panelPath(i));
        // Pressing a panel's button calls instremove on the object named "Manager", the same
        // operation that tests also call directly.
        json dismiss = component("Button", {{"onClick", json::array({binding("Manager", "instremove")})}});
        panels.push_back(inactive("Panel" + std::to_string(i), json::array(),
                                  json::array({object("Dismiss", json::array({dismiss}))})));
    }

    json objects = json::array();
    // Added before everything else to keep the manager first in scene order. Most fields are paths
    // of objects created further down, so the references can be resolved only once the whole scene
    // is known.
    if (options.levelManager) {
        objects.push_back(object(
            "Manager", json::array({component("mange_quorvin", {{"levels", levels},
                                                                {"instructions", instructions},
                                                                {"tim", false},
                                                                {"cam2", "PlayCam"},
                                                                {"anicam", json::array({"IntroCam"})},
                                                                {"mobilecon", "Ui/Mobile"},
                                                                {"loadi", "Ui/Hud/Loadi"},
                                                                {"env1", "Env1"},
                                                                {"env2", "Env2"},
                                                                {"terr", "Terrain"},
                                                                {"timebtns", "Ui/Hud/TimeButtons"},
                                                                {"mainSlider", "Ui/Hud/Meter"},
                                                                {"timerr", options.timerr},
                                                                {"croc", "Ui/Hud/Warning"},
                                                                {"instruction", "Ui/Instructions/Frame"},
                                                                {"loading", "Ui/Loading"},
                                                                {"levelset", options.levelset},
                                                                {"levelnumber", options.levelnumber},
                                                                {"endcanvas", "Ui/EndLoad"},
                                                                {"joystick", "Ui/Mobile/Joystick"},
                                                                {"joystickimage", "Ui/Mobile/JoystickImage"},
                                                                {"arrow2sprint", "Ui/Mobile/Arrow2Sprint"},
                                                                {"humans1", "Humans"},
                                                                {"animals", "Animals"}})})));
    }
    // The outcome shares "Ui/Mobile" with the manager and "ThirdCam" with the intro camera, so a
    // change to either object affects more than one component.
    if (options.outcome) {
        objects.push_back(
            object("Outcome", json::array({component("script_handler", {{"EndCanvas", "Ui/End"},
                                                                        {"MOBILE", "Ui/Mobile"},
                                                                        {"StarNumber", options.starNumber},
                                                                        {"imageFailed", "Ui/End/Failed"},
                                                                        {"imageComplete", "Ui/End/Complete"},
                                                                        {"star1", "Ui/Hud/Star1"},
                                                                        {"star2", "Ui/Hud/Star2"},
                                                                        {"star3", "Ui/Hud/Star3"},
                                                                        {"succespanel", "Ui/End/Success"},
                                                                        {"s1", "Ui/End/S1"},
                                                                        {"s2", "Ui/End/S2"},
                                                                        {"s3", "Ui/End/S3"},
                                                                        {"scor", "Ui/End/Score"},
                                                                        {"scor2", "Ui/End/Bonus"},
                                                                        {"cam1", "DeathCam"},
                                                                        {"cam2", "GameCam"},
                                                                        {"extra", "Extra"},
                                                                        {"thircam", "ThirdCam"},
                                                                        {"thir", "Thir"}})})));
    }
    if (options.adManager) objects.push_back(object("Ads", json::array({component("PelkoAdsTest")})));
    objects.push_back(inactive("Env1"));
    objects.push_back(inactive("Env2"));
    objects.push_back(inactive("Terrain"));
    objects.push_back(object("Levels", json::array(), sets));
    // Two switches hold the flight back: the object is inactive and its Animator is disabled.
    // Choosing a level activates the object, and the dismissal enables the Animator, so the flight
    // does not run behind the instructions.
    objects.push_back(
        inactive("IntroCam",
                 json::array({disabled(component("Animator", {{"controller", "intro"}})),
                              component("ParkingAnim", {{"rcc", "Ui/Controls"}, {"rcccam", "ThirdCam"}})})));
    // Here the object is active and just its Camera component is disabled, so a test has to look
    // at the component and not at the object.
    objects.push_back(object("PlayCam", json::array({disabled(component("Camera"))})));
    objects.push_back(inactive("ThirdCam"));
    objects.push_back(inactive("DeathCam"));
    objects.push_back(object("GameCam"));
    objects.push_back(object("Extra"));
    objects.push_back(object("Thir"));
    // Humans and Animals start active, so finding them inactive after the first frame shows that
    // the manager hid them until the dismissal.
    objects.push_back(object("Humans"));
    objects.push_back(object("Animals"));
    // The Animator and crocanicontrol sit on the child "Model", not on "Croc" itself, so lookups
    // need the path "Croc/Model".
    if (options.crocodile) {
        json model = object("Model", json::array({component("Animator", {{"controller", "croc"}}),
                                                  component("crocanicontrol")}));
        objects.push_back(object("Croc", json::array(), json::array({model})));
    }

    json instructionLayer = object("Instructions", json::array(), json::array({inactive("Frame")}));
    // The panels are moved into the layer, after the frame, and the panels array must not be used
    // past this point.
    for (auto& p : panels)
        instructionLayer["children"].push_back(std::move(p));
    // The meter starts full at 1. Warning and TimeButtons start hidden and Loadi shown, each the
    // reverse of what the level switches them to.
    json hud = layer("Hud", true,
                     json::array({object("Meter", json::array({component("Slider", {{"value", 1}})})),
                                  inactive("Warning"), inactive("TimeButtons"), object("Loadi"),
                                  object("Star1", json::array({component("Image")})),
                                  object("Star2", json::array({component("Image")})),
                                  object("Star3", json::array({component("Image")}))}));
    json revive = component("Button", {{"onClick", json::array({binding("Outcome", "reward12")})}});
    // The layer is off while its Score and Bonus objects are active, and both texts start as "-",
    // so a written score differs from the initial text even when it is 0.
    json end = layer("End", false,
                     json::array({inactive("Failed"), inactive("Complete"), inactive("Success"),
                                  inactive("S1"), inactive("S2"), inactive("S3"),
                                  object("Score", json::array({component("Text", {{"text", "-"}})})),
                                  object("Bonus", json::array({component("Text", {{"text", "-"}})})),
                                  object("Revive", json::array({revive}))}));
    // The layers differ from plain objects: "Controls", "Mobile", "EndLoad" and "End" are read
    // with layerOn, whereas "Loading" is an inactive object and is read with active.
    objects.push_back(object(
        "Ui", json::array(),
        json::array(
            {layer("Controls", true),
             layer("Mobile", false,
                   json::array({object("Joystick"), object("JoystickImage"), inactive("Arrow2Sprint")})),
             hud, instructionLayer, layer("EndLoad", false), inactive("Loading"), end})));

    // The intro controller plays "flight" for introFlight seconds and then passes to "New State"
    // by itself. The crocodile's goes from any state to "dead" when death is true, and returns to
    // "idle" once death is false again, so clearing the parameter is enough to revive the model.
    json assets = {
        {"controllers",
         {{"intro",
           {{"states",
             json::array({{{"name", "flight"}, {"duration", introFlight}}, {{"name", "New State"}}})},
            {"transitions", json::array({{{"from", "flight"}, {"to", "New State"}, {"exitTime", true}}})}}},
          {"croc",
           {{"default", "idle"},
            {"parameters", {{"bite", false}, {"death", false}, {"Blend", 0.0}, {"swim", false}}},
            {"states", json::array({{{"name", "idle"}, {"loop", true}}, {{"name", "dead"}}})},
            {"transitions",
             json::array({{{"from", "any"},
                           {"to", "dead"},
                           {"when", json::array({{{"param", "death"}, {"equals", true}}})}},
                          {{"from", "dead"},
                           {"to", "idle"},
                           {"when", json::array({{{"param", "death"}, {"equals", false}}})}}})}}}}}};
    return croc::test::scene::sceneText(objects, assets);
}

Level makeLevel(const LevelOptions& options) {
    croc::WorldOptions o;
    o.settings = std::make_unique<croc::SettingsStore>();
    // Written before the World exists, because the manager reads keys such as env and LevelNumber
    // when it starts. Setting them afterwards would be too late to choose the level.
    for (const auto& [k, v] : options.keys)
        o.settings->set(k, v);
    Level level;
    // The first scene listed is the one that gets loaded, so "gamplay" has to stay in front.
    // PlayScreen1 is there as a target for leaving the level.
    level.world = croc::test::worldWithScenes(
        {{"gamplay", levelScene(options)}, {"PlayScreen1", R"({"objects": [ { "name": "Play" } ]})"}},
        std::move(o));
    // Stops at once with a clear message; otherwise a fault in the JSON would turn up later as a
    // missing object in some unrelated check.
    if (level.world->sceneName() != "gamplay") throw std::runtime_error("the level scene did not load");
    auto& ads = level.world->system<croc::platform::AdsService>()->setSdk(
        std::make_unique<croc::platform::RecordingAdsSdk>());
    // Lets a test see an interstitial being shown without preparing one. A test for the case with
    // none ready sets this to false through level.ads.
    ads.interstitialLoaded = true;
    level.ads = &ads;
    return level;
}

// Throws for an unknown path, so a misspelt one fails the test instead of passing as an inactive
// object. The readers below go through here and also need the object to hold the component they
// ask for.
croc::SceneObject& Level::object(const std::string& path) const {
    croc::SceneObject* o = world->findPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
}

float Level::meter() const {
    return object("Ui/Hud/Meter").getComponent<croc::Slider>()->value();
}
// Writes the slider directly, without waiting for the meter to fall there. Components that watch
// the value react in a later frame.
void Level::setMeter(float value) const {
    object("Ui/Hud/Meter").getComponent<croc::Slider>()->setValue(value);
}
// Reads the component's own switch. It says nothing about whether the object or its parents are
// active.
bool Level::layerOn(const std::string& path) const {
    return object(path).getComponent<croc::UiLayer>()->enabled();
}
bool Level::imageOn(const std::string& path) const {
    return object(path).getComponent<croc::Image>()->enabled();
}
const std::string& Level::text(const std::string& path) const {
    return object(path).getComponent<croc::Text>()->text();
}

// Copies the matching lines in log order, so the result stays as it was when later frames log
// more. An empty result means no component fault was caught.
std::vector<std::string> Level::engineLines() const {
    std::vector<std::string> out;
    for (const auto& e : world->log().entries())
        if (e.kind == croc::LogKind::Engine) out.push_back(e.text);
    return out;
}

}  // namespace croc::game::test
