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
//   a finger that goes down on a slider owns that slider until it lifts: its
//   down and every move set the slider to the value at the finger
//   (Slider::slide at Slider::valueAt), wherever the finger goes. It is the
//   interface's too: no touch of the game, so no camera turns while sliding.
//   a finger that goes down anywhere else (on no button or slider) is a touch
//   of the game's Input, a drag for the touch cameras.
// Presses run at once, between frames; touches reach Input at the next frame.
// Several fingers work at once, each by its own id (the window's mouse is 0).
//
// Keys bound to buttons (Button::key) press them as fingers would: a key that
// goes down presses the topmost shown button bound to it (topmost as in the
// hit test) and owns it until it goes up; a held button is held until then, a
// click runs when the key goes up. A press is refused as a finger's is
// (inactive, hidden layer, not interactable), and a key that went down on a
// refused button presses nothing until it goes up and down again. The held
// keys come from Input (Input::keyChanges) at each frame's start, so keys
// fed between frames press at the next frame; keyDown/keyUp press at once.
// Keys and fingers press at the same time, each on its own button.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class World;
class Button;
class Input;
class Slider;
class UiElement;

struct UiHit {
    UiElement* element = nullptr;  // the topmost shown element under the point; nullptr: none
    Button* button = nullptr;      // the button that element belongs to, or nullptr
};

UiHit hitTest(const World& world, const Vec2& screenPoint, const Vec2& screenSize);

// The topmost shown button bound to `key` (in the hit test's order), or nullptr.
Button* boundButton(const World& world, std::string_view key);

// The middle of an element's rectangle in screen pixels (y up).
Vec2 screenCentre(const UiElement& element, const Vec2& screenSize);
bool onScreen(const Vec2& screenPoint, const Vec2& screenSize);

class PointerRouter : public System {
  public:
    explicit PointerRouter(World& world);

    void down(int finger, const Vec2& screenPoint, const Vec2& screenSize);
    void move(int finger, const Vec2& screenPoint, const Vec2& screenSize);
    void up(int finger, const Vec2& screenPoint, const Vec2& screenSize);
    // Lifts the finger (or every finger and key) where it is, clicking nothing (the window lost focus).
    void cancel(int finger);
    void cancelAll();

    // A bound key goes down or up (names compare without case); a key already down stays down.
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    // Lets go of every key's button, clicking nothing.
    void cancelKeys();
    // The button a key went down on (nullptr: up, refused, or its button is gone).
    Button* keyButton(std::string_view key) const;

    // Takes this frame's key changes from Input.
    void frameStart() override;

    bool isDown(int finger) const { return find(finger) != nullptr; }
    // The button a finger went down on (nullptr: up, a drag, or its button is gone).
    Button* button(int finger) const;
    // The slider a finger went down on (nullptr: up, not on a slider, or the slider is gone).
    Slider* slider(int finger) const;
    // The finger that went down on `button`, or -1.
    int fingerOn(const Button& button) const;
    Vec2 position(int finger) const;
    // The lowest finger id that is not down.
    int freeFinger() const;

  private:
    struct Finger {
        int id = 0;
        Vec2 at{0};
        bool interface = false;  // went down on a button or a slider: not a touch of the game
        Handle<Button> pressed;  // the button, while it took the press
        bool holding = false;    // held that button (its onDown ran)
        Handle<Slider> slider;   // the slider it drags
    };
    struct KeyPress {
        std::string key;
        Handle<Button> pressed;  // the button, when it took the press
        bool holding = false;
    };

    const Finger* find(int finger) const;
    Finger* find(int finger);
    const KeyPress* findKey(std::string_view key) const;
    Input* input();
    void lift(Finger& finger, const Vec2& screenPoint, const Vec2* clickSize);
    static void slide(Slider& slider, const Vec2& screenPoint, const Vec2& screenSize);

    World& world_;
    Input* input_ = nullptr;
    std::vector<Finger> fingers_;
    std::vector<KeyPress> keys_;
};

// Adds the PointerRouter to `world` (once).
void installPointer(World& world);

}  // namespace croc
