#pragma once
// Two small behaviours for the engine's demo scene: a lamp that blinks on a
// repeating delayed call and a walker that walks a square with a timed sequence.

namespace croc {
class TypeRegistry;
}

namespace croc::app {

void registerDemoTypes(TypeRegistry& registry);

}  // namespace croc::app
