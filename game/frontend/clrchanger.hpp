#pragma once
// clrchanger: the crocodile colour shop. Five skins are browsed with a left
// and a right button; skins 1 to 4 are bought with the score and owned for
// good (`score1` to `score4`). The skin on show is the main texture of the
// crocodile material `RockMat`, a shared asset, so a hunt crocodile rendered
// with the same material wears it.
//
// Prices: a skin needs a score of twice the amount a buy takes.

#include <memory>

#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class Button;
class SceneObject;
class Text;
}  // namespace croc

namespace croc::game {

class clrchanger : public croc::Behaviour {
  public:
    std::shared_ptr<croc::Texture> a1;  // skin 0, the free default
    std::shared_ptr<croc::Texture> a2;
    std::shared_ptr<croc::Texture> a3;
    std::shared_ptr<croc::Texture> a4;
    std::shared_ptr<croc::Texture> a5;
    std::shared_ptr<croc::Material> RockMat;  // the crocodile material
    croc::Handle<croc::Button> left1;
    croc::Handle<croc::Button> right1;
    croc::Handle<croc::SceneObject> select;  // shown for an owned skin
    croc::Handle<croc::SceneObject> score1;  // buy controls of skins 1 to 4
    croc::Handle<croc::SceneObject> score2;
    croc::Handle<croc::SceneObject> score3;
    croc::Handle<croc::SceneObject> score4;
    croc::Handle<croc::Text> scor;
    croc::Handle<croc::Text> scor1;
    croc::Handle<croc::AudioSource> cli;  // browse click

    static inline croc::Handle<clrchanger> cl;

    // Score needed to buy skin k (1 to 4) and score a buy takes; the need is twice the take.
    static constexpr int price(int skin) { return 500 * skin; }
    static constexpr int threshold(int skin) { return 2 * price(skin); }

    static void describe(croc::TypeBuilder<clrchanger>& t);

    void onStarted() override;

    void left();
    void right();
    void purchase1() { purchase(1); }
    void purchase2() { purchase(2); }
    void purchase3() { purchase(3); }
    void purchase4() { purchase(4); }

    void scorecall();  // writes `score` into both score texts
    void btns();       // browse-button availability by `color`

  private:
    void browse(int step);
    void showSkin(int k);
    void purchase(int skin);
    void setTexture(const std::shared_ptr<croc::Texture>& texture);
    const std::shared_ptr<croc::Texture>& texture(int k) const;
    croc::Handle<croc::SceneObject>& buyControl(int k);
};

}  // namespace croc::game
