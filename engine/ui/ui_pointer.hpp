#pragma once
// Finding what a finger or the mouse is over: the topmost button that would
// take a press at a point of the screen.

#include "engine/core/math.hpp"

namespace croc {

class World;
class Button;

// `screenPoint` in screen pixels, y up, on a screen `screenSize` big. The
// button of the highest layer (sortOrder) wins; within a layer, the last in
// scene order, which is drawn on top. Buttons that would refuse a press are
// passed over.
Button* buttonAt(const World& world, const Vec2& screenPoint, const Vec2& screenSize);

}  // namespace croc
