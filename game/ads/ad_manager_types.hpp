#pragma once

namespace croc {
class TypeRegistry;
}

namespace game {

// The ad manager, PelkoAdsTest; a second call on the same registry does nothing.
void registerAdManagerTypes(croc::TypeRegistry& registry);

}  // namespace game
