#pragma once
// crosspromotion: the game's own promotion panel. Each opening shows the next
// entry of `ads` (the index `adnumb` is shared by every panel for the whole
// run) and all but stops the game: time scale 1e-8 and the master pause flag.
// Closing puts back the time scale and pause flag that were in force when the
// panel opened, so a pause menu under it stays frozen and a player who turned
// the sound off stays muted. Panels open at the same time share that state:
// the first to open keeps it and the last to close puts it back.

#include <string>

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class crosspromotion : public croc::Behaviour {
  public:
    static inline int adnumb = 0;  // which promotion the next opening shows

    croc::List<croc::Handle<croc::SceneObject>> ads;  // the promotions, one shown per opening

    static void describe(croc::TypeBuilder<crosspromotion>& t);

    void onEnabled() override;
    void onDisabled() override;

    void adcall(const std::string& url1);

  private:
    // Another panel that is open now, or nullptr.
    crosspromotion* otherOpenPanel() const;

    bool frozen_ = false;  // this opening froze the game and owes a restore
    float savedTimeScale_ = 1;
    bool savedPaused_ = false;
};

}  // namespace croc::game
