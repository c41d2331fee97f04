#pragma once
// drill: the drilling bar of level 2. When started the bar is emptied and the
// pieces' shared count starts again from 0 (a replay of the level would
// otherwise go on from the last total); every
// frame while LevelNumber is 2 it shows the pieces hit so far (the copy `numb1`
// of its piece `q`) in steps of a tenth: 0 for none, 0.2 from 11, ..., 0.9 for
// 81 to 84, and 1 from 89, which also schedules "slideroff" 7 s later (each
// frame until `a` is set). Counts between the steps (1 to 10, the multiples of
// ten from 20 to 80, 85 to 88) leave the bar as it was. `slideroff` hides the
// panel for good.

#include <optional>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

class lvl2rockani;

class drill : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> mainSlider;
    croc::Handle<lvl2rockani> q;
    bool a = false;  // the bar has been hidden
    croc::Handle<croc::SceneObject> sliderqq;

    static constexpr int drillLevel = 2;
    static constexpr int fullCount = 89;  // pieces hit for a full bar
    static constexpr double offDelay = 7;

    // The bar value below a full one that `hits` pieces show; none between the steps.
    static std::optional<float> barFor(int hits);

    static void describe(croc::TypeBuilder<drill>& t);

    void onStarted() override;
    void onFrame() override;

    void slideroff();
};

}  // namespace croc::game
