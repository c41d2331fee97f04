#pragma once
// insterial_call: put on a panel; whenever the panel is enabled it shows an
// interstitial, shows the banner and/or hides the banner, as its three flags
// say, in that order. The same three actions are button operations.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class insterial_call : public croc::Behaviour {
  public:
    bool instertial = false;     // show an interstitial when enabled
    bool banner = false;         // show the banner when enabled
    bool remove_banner = false;  // hide the banner when enabled

    static void describe(croc::TypeBuilder<insterial_call>& t);

    void onEnabled() override;

    void instertail_call();
    void banner_call();
    void banner_remove();
};

}  // namespace croc::game
