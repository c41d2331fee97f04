#pragma once
// Fingers on the interface. Screen points are pixels with y up, on a screen
// `screenSize` big; each layer is stretched over the whole screen.
//
// The hit test goes topmost first, in the order the interface is drawn:
// layers by sortOrder, and within one layer (or between layers of the same
// order) the later element in scene order on top. The first shown element
// under the point is the hit, whatever it is: an image covers what lies under
// it. An element belongs to the button on its own object or the nearest one
// above it, so a button's label and pictures press the button.
//
// PointerRouter turns fingers into presses, as a player's hands make them:
//   a finger that goes down on a button owns that button until it lifts. A
//   held button (one with onDown or onUp bindings) is held from the finger's
//   down to its lift; a click (onClick) runs when the finger lifts over the
//   button it went down on. Such a finger is the interface's: the game's
//   Input never sees it.
//   a finger that goes down anywhere else (on no button) is a touch of the
//   game's Input, a drag for the touch cameras.
// Presses run at once, between frames; touches reach Input at the next frame.
// Several fingers work at once, each by its own id (the window's mouse is 0).

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class World;
class Button;
class Input;
class UiElement;

struct UiHit {
    UiElement* element = nullptr;  // the topmost shown element under the point; nullptr: none
    Button* button = nullptr;      // the button that element belongs to, or nullptr
};

UiHit hitTest(const World& world, const Vec2& screenPoint, const Vec2& screenSize);

// The middle of an element's rectangle in screen pixels (y up).
Vec2 screenCentre(const UiElement& element, const Vec2& screenSize);
bool onScreen(const Vec2& screenPoint, const Vec2& screenSize);

class PointerRouter : public System {
  public:
    explicit PointerRouter(World& world);

    void down(int finger, const Vec2& screenPoint, const Vec2& screenSize);
    void move(int finger, const Vec2& screenPoint, const Vec2& screenSize);
    void up(int finger, const Vec2& screenPoint, const Vec2& screenSize);
    // Lifts the finger (or every finger) where it is, clicking nothing (the window lost focus).
    void cancel(int finger);
    void cancelAll();

    bool isDown(int finger) const { return find(finger) != nullptr; }
    // The button a finger went down on (nullptr: up, a drag, or its button is gone).
    Button* button(int finger) const;
    // The finger that went down on `button`, or -1.
    int fingerOn(const Button& button) const;
    Vec2 position(int finger) const;
    // The lowest finger id that is not down.
    int freeFinger() const;

  private:
    struct Finger {
        int id = 0;
        Vec2 at{0};
        bool interface = false;  // went down on a button: not a touch of the game
        Handle<Button> pressed;  // the button, while it took the press
        bool holding = false;    // held that button (its onDown ran)
    };

    const Finger* find(int finger) const;
    Finger* find(int finger);
    Input* input();
    void lift(Finger& finger, const Vec2& screenPoint, const Vec2* clickSize);

    World& world_;
    Input* input_ = nullptr;
    std::vector<Finger> fingers_;
};

// Adds the PointerRouter to `world` (once).
void installPointer(World& world);

}  // namespace croc
