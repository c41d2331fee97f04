#pragma once
// Small behaviours for the engine's demo and fixture scenes: a lamp that blinks
// on a repeating delayed call, a walker that walks a square with a timed
// sequence, and a machine's arm that follows a slider.

namespace croc {
class TypeRegistry;
}

namespace croc::app {

void registerDemoTypes(TypeRegistry& registry);

}  // namespace croc::app
