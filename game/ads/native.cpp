#include "game/ads/native.hpp"

namespace game {

void native::describe(croc::TypeBuilder<native>& t) {
    t.op("native1", &native::native1).op("native2", &native::native2).op("native3", &native::native3);
}

void native::native1() {}
void native::native2() {}
void native::native3() {}

}  // namespace game
