#pragma once
// farm_chores: the farm level's round of work, played by the farmer it sits on.
// When started it lays out the level's field: the spots beyond the first 12
// (`extraSpots`) show on the levels that plant 18, as planon counts them. From
// then on `pull` takes the nearest "pullplant" and `cut` the nearest "plantcut"
// within `reach` of the farmer out of the field, the farmer's movs walks while
// the farmer moves (from one physics step to the next) and idles when it stops, and `status` shows what is
// left. The level is done when every spot shown is planted and no plant is left: `onDone` runs once (the
// scene binds the level outcome's win to it).

#include <string_view>

#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Text;
}  // namespace croc

namespace croc::game {

class movs;

class farm_chores : public croc::Behaviour {
  public:
    float reach = 2.5f;                                 // m from the farmer to a plant it takes
    croc::Handle<croc::SceneObject> extraSpots;         // the spots a level of 18 adds
    croc::List<croc::Handle<croc::SceneObject>> spots;  // every spot, the extra ones too
    croc::Handle<croc::Text> status;                    // what is left, for the player
    croc::List<croc::Binding> onDone;                   // run once when the work is done
    bool done = false;

    static constexpr int fewSpots = 12;
    // The spots a level lays out: 18 where planon counts 18, 12 on every other level.
    static int spotsOfLevel(int level);

    static void describe(croc::TypeBuilder<farm_chores>& t);

    void onStarted() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void pull();
    void cut();

    int spotsShown() const;
    int spotsPlanted() const;
    int plantsLeft() const { return weeds_ + crops_; }

  private:
    // Hides the nearest active object tagged `tag` within reach; false when there is none.
    bool take(std::string_view tag);
    void followWalk();
    void showStatus();

    croc::Handle<movs> walker_;
    croc::Vec3 lastPosition_{0, 0, 0};
    bool walking_ = false;
    int weeds_ = 0;
    int crops_ = 0;
    int shownPlanted_ = -1;
    int shownLeft_ = -1;
};

}  // namespace croc::game
