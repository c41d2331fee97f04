/*
 * Describes a component with no fields or operations.
 */
#include "game/ads/adsformat.hpp"

namespace croc::game {

void adsformat::describe(croc::TypeBuilder<adsformat>&) {}

}  // namespace croc::game
