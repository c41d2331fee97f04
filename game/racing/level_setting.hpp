#pragma once
// LevelSetting: the race menu. When started it raises `lockNumb` to
// `LevelNumber`, opens the buttons of the race levels reached so far and clears
// `winning`; every frame it names the chosen car. A level button stores the
// level and its track and fills the information panel; `race` loads "Game".

#include <memory>

#include "engine/core/list.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class Image;
class SceneObject;
class Text;
class UiLayer;
}  // namespace croc

namespace croc::game {

class LevelSetting : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> btn;  // levels 2 to 12: entry j is level j + 2
    croc::List<croc::Handle<croc::SceneObject>> loc;  // their lock marks
    croc::Handle<croc::AudioSource> button;           // click sound
    croc::Handle<croc::AudioSource> RaceButton;       // click sound of the race button
    croc::Handle<croc::UiLayer> loading;
    croc::Handle<croc::SceneObject> instr;  // the level information panel
    croc::Handle<croc::Image> mode;
    std::shared_ptr<croc::Sprite> clasmode;
    std::shared_ptr<croc::Sprite> knockmode;
    std::shared_ptr<croc::Sprite> timemode;
    std::shared_ptr<croc::Sprite> onemode;
    croc::Handle<croc::Image> lap;
    std::shared_ptr<croc::Sprite> laps;
    std::shared_ptr<croc::Sprite> knocks;
    std::shared_ptr<croc::Sprite> time;
    croc::Handle<croc::Text> lapknocktime;
    croc::Handle<croc::Text> racernum;
    croc::Handle<croc::Text> carname;
    croc::Handle<croc::Image> maps;
    std::shared_ptr<croc::Sprite> map1;
    std::shared_ptr<croc::Sprite> map2;
    std::shared_ptr<croc::Sprite> map3;
    croc::Handle<croc::Text> Descr;

    static constexpr int levelButtons = 11;  // levels 2 to 12

    static void describe(croc::TypeBuilder<LevelSetting>& t);

    void onStarted() override;
    void onFrame() override;

    void Level1() { pickLevel(1); }
    void Level2() { pickLevel(2); }
    void Level3() { pickLevel(3); }
    void Level4() { pickLevel(4); }
    void Level5() { pickLevel(5); }
    void Level6() { pickLevel(6); }
    void Level7() { pickLevel(7); }
    void Level8() { pickLevel(8); }
    void Level9() { pickLevel(9); }
    void Level10() { pickLevel(10); }
    void Level11() { pickLevel(11); }
    void Level12() { pickLevel(12); }
    void race();
    void back();

  private:
    void pickLevel(int level);
    void click(const croc::Handle<croc::AudioSource>& sound);
};

}  // namespace croc::game
