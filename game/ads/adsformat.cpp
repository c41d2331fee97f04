#include "game/ads/adsformat.hpp"

namespace game {

void adsformat::describe(croc::TypeBuilder<adsformat>&) {}

}  // namespace game
