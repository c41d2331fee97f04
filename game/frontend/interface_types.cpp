/*
 * Ties each small interface behaviour to the name the type registry knows it by. Every name
 * repeats its class identifier exactly, including odd spellings, so the two should be changed
 * together.
 */
#include "game/frontend/interface_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/frontend/btnaniccontrol.hpp"
#include "game/frontend/btnimagescrp.hpp"
#include "game/frontend/disabletrue.hpp"
#include "game/frontend/endcanvas.hpp"
#include "game/frontend/full_screen_option.hpp"
#include "game/frontend/imagfilling.hpp"
#include "game/frontend/imgcolorch.hpp"
#include "game/frontend/imgflng2.hpp"
#include "game/frontend/loadingfill.hpp"
#include "game/frontend/loadingscene.hpp"
#include "game/frontend/mainmenuslider.hpp"
#include "game/frontend/onoff_script.hpp"
#include "game/frontend/sliderscript.hpp"
#include "game/frontend/spritecolor.hpp"

namespace game {

// A new behaviour needs its include above and a line here, and the count in the header's comment
// has to follow. The names must stay distinct, since each stands for one type in the same
// registry.
void registerInterfaceTypes(croc::TypeRegistry& registry) {
    registry.add<loadingfill>("loadingfill");
    registry.add<loadingscene>("loadingscene");
    registry.add<imagfilling>("imagfilling");
    registry.add<imgflng2>("imgflng2");
    registry.add<mainmenuslider>("mainmenuslider");
    registry.add<btnaniccontrol>("btnaniccontrol");
    registry.add<btnimagescrp>("btnimagescrp");
    registry.add<imgcolorch>("imgcolorch");
    registry.add<spritecolor>("spritecolor");
    registry.add<sliderscript>("sliderscript");
    registry.add<onoff_script>("onoff_script");
    registry.add<disabletrue>("disabletrue");
    registry.add<endcanvas>("endcanvas");
    registry.add<FullScreenOption>("FullScreenOption");
}

}  // namespace game
