#pragma once
// InputMapper: the window's mouse and keyboard as the game's touch input.
//
//   mouse, left button   finger 0 of the interface's PointerRouter (window
//                        pixels, y up): down on a button, it presses the button
//                        (held while down, a click when let go over it); down
//                        anywhere else, it is the game's touch 0: press began,
//                        drag moved, release ended
//   W A S D, arrows      the movement joystick's axes
//   Shift                holds the sprint button
//   Escape               presses the pause button (a button whose click binds "pause")
//   every key            reaches Input by its name ("F5", "Escape", "Space", ...),
//                        pressed on its first frame and held until let go; a key
//                        bound to an on-screen button (Button::key) holds that
//                        button, as a finger would (the PointerRouter does it)
//
// A bound key comes first: a key that goes down while a shown button is bound
// to it is the button's until it goes up, and the joystick, sprint and pause
// keys above leave it alone for that time (a scene that binds W to a throttle
// does not also walk). Decided at the key's down, so its up always goes where
// its down went. F5 and the other keys behaviours read from Input still reach
// them, bound or not.
//
// While the simulated SDK shows a full-screen ad, the mouse reaches only the
// ad: its close button finishes it. A press on the banner stops at the banner.

#include <SDL.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"

namespace croc {
class World;
class Input;
class PointerRouter;
namespace platform {
class SimulatedAdsSdk;
class TouchButton;
}  // namespace platform
}  // namespace croc

namespace croc::app::window {

// The movement axes of the held direction keys: each -1..1, diagonals on the unit circle.
Vec2 keyAxes(bool left, bool right, bool down, bool up);

class InputMapper {
  public:
    explicit InputMapper(World& world);

    // One window event; `windowSize` in window pixels.
    void handle(const SDL_Event& event, const Vec2& windowSize);
    // Lets go of every key, the mouse and the sprint button (the window lost focus, or closes);
    // the mouse clicks nothing.
    void releaseAll();
    static constexpr int mouseFinger = 0;

    bool mouseDown() const { return mouseDown_; }

  private:
    void mouseButton(bool down, const Vec2& windowPoint, const Vec2& windowSize);
    void mouseMove(const Vec2& windowPoint, const Vec2& windowSize);
    void key(const SDL_KeyboardEvent& key, bool down);
    void builtIn(SDL_Scancode scancode, bool down);
    // Whether the key is a bound button's: decided when it goes down, forgotten when it goes up.
    bool claimed(SDL_Scancode scancode, bool down, const char* name);
    void updateAxes();
    void sprint(bool hold);
    void escape();
    platform::SimulatedAdsSdk* ads() const;

    World& world_;
    Input* input_ = nullptr;
    PointerRouter* pointer_ = nullptr;
    bool mouseDown_ = false;
    bool touching_ = false;   // the mouse's finger is down in the game (not on an ad)
    bool onAdClose_ = false;  // went down on a full-screen ad's close button
    Handle<platform::TouchButton> sprint_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool shiftLeft_ = false, shiftRight_ = false;
    Vec2 axes_{0};
    std::vector<SDL_Scancode> claimed_;  // keys held for bound buttons
};

}  // namespace croc::app::window
