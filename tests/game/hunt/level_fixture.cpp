#include "tests/game/hunt/level_fixture.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "platform/ads/ads_service.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {

using nlohmann::json;

namespace {

json object(const std::string& name, bool active = true) {
    json o = {{"name", name}};
    if (!active) o["active"] = false;
    return o;
}

json component(const std::string& type, json fields = json::object(), bool enabled = true) {
    json c = {{"type", type}, {"fields", std::move(fields)}};
    if (!enabled) c["enabled"] = false;
    return c;
}

json layer(const std::string& name, bool enabled, json children = json::array()) {
    json o = object(name);
    o["components"] = json::array({component("UiLayer", json::object(), enabled)});
    o["children"] = std::move(children);
    return o;
}

json withComponents(json o, json components) {
    o["components"] = std::move(components);
    return o;
}

}  // namespace

std::string levelPath(int index) {
    return "Levels/Set" + std::to_string(index);
}
std::string panelPath(int index) {
    return "Ui/Instructions/Panel" + std::to_string(index);
}

std::string levelScene(const LevelOptions& options) {
    json levels = json::array(), sets = json::array();
    for (int i = 0; i < 20; ++i) {
        levels.push_back(levelPath(i));
        sets.push_back(object("Set" + std::to_string(i), false));
    }
    json instructions = json::array(), panels = json::array();
    for (int i = 0; i < 20; ++i) {
        if (i < options.instructionCount) instructions.push_back(panelPath(i));
        json panel = object("Panel" + std::to_string(i), false);
        panel["children"] = json::array({withComponents(
            object("Dismiss"),
            json::array({component(
                "Button", {{"onClick", json::array({{{"target", "Manager"}, {"op", "instremove"}}})}})}))});
        panels.push_back(std::move(panel));
    }

    json objects = json::array();
    if (options.levelManager) {
        objects.push_back(withComponents(
            object("Manager"),
            json::array({component("mange_quorvin", {{"levels", levels},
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
    if (options.outcome) {
        objects.push_back(withComponents(
            object("Outcome"), json::array({component("script_handler", {{"EndCanvas", "Ui/End"},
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
    if (options.adManager)
        objects.push_back(withComponents(object("Ads"), json::array({component("PelkoAdsTest")})));
    objects.push_back(object("Env1", false));
    objects.push_back(object("Env2", false));
    objects.push_back(object("Terrain", false));
    json levelRoot = object("Levels");
    levelRoot["children"] = sets;
    objects.push_back(levelRoot);
    objects.push_back(withComponents(
        object("IntroCam", false),
        json::array({component("Animator", {{"controller", "intro"}}, false),
                     component("ParkingAnim", {{"rcc", "Ui/Controls"}, {"rcccam", "ThirdCam"}})})));
    objects.push_back(
        withComponents(object("PlayCam"), json::array({component("Camera", json::object(), false)})));
    objects.push_back(object("ThirdCam", false));
    objects.push_back(object("DeathCam", false));
    objects.push_back(object("GameCam"));
    objects.push_back(object("Extra"));
    objects.push_back(object("Thir"));
    objects.push_back(object("Humans"));
    objects.push_back(object("Animals"));
    if (options.crocodile) {
        json croc = object("Croc");
        croc["children"] = json::array({withComponents(
            object("Model"),
            json::array({component("Animator", {{"controller", "croc"}}), component("crocanicontrol")}))});
        objects.push_back(std::move(croc));
    }

    json instructionLayer = object("Instructions");
    instructionLayer["children"] = json::array({object("Frame", false)});
    for (auto& p : panels)
        instructionLayer["children"].push_back(std::move(p));
    json hud = layer(
        "Hud", true,
        json::array({withComponents(object("Meter"), json::array({component("Slider", {{"value", 1}})})),
                     object("Warning", false), object("TimeButtons", false), object("Loadi"),
                     withComponents(object("Star1"), json::array({component("Image")})),
                     withComponents(object("Star2"), json::array({component("Image")})),
                     withComponents(object("Star3"), json::array({component("Image")}))}));
    json end = layer(
        "End", false,
        json::array({object("Failed", false), object("Complete", false), object("Success", false),
                     object("S1", false), object("S2", false), object("S3", false),
                     withComponents(object("Score"), json::array({component("Text", {{"text", "-"}})})),
                     withComponents(object("Bonus"), json::array({component("Text", {{"text", "-"}})})),
                     withComponents(object("Revive"),
                                    json::array({component(
                                        "Button", {{"onClick", json::array({{{"target", "Outcome"},
                                                                             {"op", "reward12"}}})}})}))}));
    json ui = object("Ui");
    ui["children"] = json::array(
        {layer("Controls", true),
         layer("Mobile", false,
               json::array({object("Joystick"), object("JoystickImage"), object("Arrow2Sprint", false)})),
         hud, instructionLayer, layer("EndLoad", false), object("Loading", false), end});
    objects.push_back(std::move(ui));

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
    return json({{"assets", assets}, {"objects", objects}}).dump();
}

Level makeLevel(const LevelOptions& options) {
    croc::WorldOptions o;
    o.settings = std::make_unique<croc::SettingsStore>();
    for (const auto& [k, v] : options.keys)
        o.settings->set(k, v);
    Level level;
    level.world = croc::test::worldWithScenes(
        {{"gamplay", levelScene(options)}, {"PlayScreen1", R"({"objects": [ { "name": "Play" } ]})"}},
        std::move(o));
    if (level.world->sceneName() != "gamplay") throw std::runtime_error("the level scene did not load");
    auto& ads = level.world->system<croc::platform::AdsService>()->setSdk(
        std::make_unique<croc::platform::RecordingAdsSdk>());
    ads.interstitialLoaded = true;
    level.ads = &ads;
    return level;
}

croc::SceneObject& Level::object(const std::string& path) const {
    croc::SceneObject* o = world->findPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
}

float Level::meter() const {
    return object("Ui/Hud/Meter").getComponent<croc::Slider>()->value();
}
void Level::setMeter(float value) const {
    object("Ui/Hud/Meter").getComponent<croc::Slider>()->setValue(value);
}
bool Level::layerOn(const std::string& path) const {
    return object(path).getComponent<croc::UiLayer>()->enabled();
}
bool Level::imageOn(const std::string& path) const {
    return object(path).getComponent<croc::Image>()->enabled();
}
const std::string& Level::text(const std::string& path) const {
    return object(path).getComponent<croc::Text>()->text();
}

std::vector<std::string> Level::engineLines() const {
    std::vector<std::string> out;
    for (const auto& e : world->log().entries())
        if (e.kind == croc::LogKind::Engine) out.push_back(e.text);
    return out;
}

}  // namespace croc::game::test
