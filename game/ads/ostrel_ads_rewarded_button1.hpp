#pragma once
// OstrelAdsRewardedButton1: the rewarded-video button. Its button operation
// asks the ad manager for a rewarded video; when the ad manager reports the
// reward it calls `bus12` on the class-wide `instance` (the button of the
// latest started screen), which pays the bonus: on a level's win screen by the
// stars of the level just won, in the main menu 50 a reward.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Text;
}

namespace croc::game {

class OstrelAdsRewardedButton1 : public croc::Behaviour {
  public:
    static inline croc::Handle<OstrelAdsRewardedButton1> instance;  // stored when started

    bool win = false;                // the button sits on the level's win screen
    bool main = false;               // the button sits in the main menu
    croc::Handle<croc::Text> bonus;  // shows the bonus amount

    static void describe(croc::TypeBuilder<OstrelAdsRewardedButton1>& t);

    void onStarted() override;

    void AdVidShow();
    // Pays the bonus. Virtual so that a test can stand in for the button the ad manager reaches.
    virtual void bus12();

  private:
    int score = 0;  // the bonus amount last shown
};

}  // namespace croc::game
