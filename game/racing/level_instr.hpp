#pragma once
// LevelInstr: the race scene's mode picture, chosen by `LevelNumber` when started.

#include <memory>

#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Image;
}

namespace croc::game {

class LevelInstr : public croc::Behaviour {
  public:
    croc::Handle<croc::Image> kltimage;
    std::shared_ptr<croc::Sprite> knock;
    std::shared_ptr<croc::Sprite> lap;
    std::shared_ptr<croc::Sprite> time;

    static void describe(croc::TypeBuilder<LevelInstr>& t);

    void onStarted() override;
};

}  // namespace croc::game
