#pragma once
// Input: the touches, keys and joystick axes of the current frame.
//
// Input arrives between frames (from the window or a script) through the
// feeding calls and becomes visible at the next frame's start, so every
// behaviour of a frame sees the same input. A touch shows:
//   began       on the first frame after it went down (delta 0);
//   moved       on a frame it moved since the last one (delta: the movement);
//   stationary  on a frame it did not move;
//   ended       on the first frame after it was lifted (delta: the last movement);
// and is gone on the frame after that. A touch that goes down and up between
// two frames shows began on one frame and ended on the next, so a quick tap is
// never lost. Several moves between two frames add up to one delta. A key
// pressed between frames shows on exactly one frame. A key held (keyDown to
// keyUp) is held from the frame after it went down to the frame after it went
// up, and shows pressed on its first frame. A key changes once a frame at
// most: like a touch, a key that goes down and up between two frames is held
// for one whole frame, and one let go and pressed again is up for one. The
// axes keep their value until they are set again.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;  // the finger; the mouse is 0
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};  // screen pixels, y up
    Vec2 delta{0};     // movement since the last frame, pixels
};

const char* touchPhaseName(TouchPhase phase);

class Input : public System {
  public:
    Input();

    // What behaviours read during a frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they went down; an index past the end throws IndexOutOfRange.
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyPressed(std::string_view name) const;  // "F5", "Escape", ...
    bool keyHeld(std::string_view name) const;     // between keyDown and keyUp
    Vec2 axes() const { return axes_; }            // each -1..1

    // A held key that went down or up at this frame's start.
    struct KeyChange {
        std::string name;
        bool down = false;
    };
    // This frame's key changes, in the order they came (what the interface's key bindings follow).
    const std::vector<KeyChange>& keyChanges() const { return changes_; }

    // Feeding, between frames.
    void touchBegin(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchEnd(int id, Vec2 position);
    void pressKey(std::string_view name);  // pressed for one frame, never held
    void keyDown(std::string_view name);   // held until keyUp; a key already held stays so
    void keyUp(std::string_view name);
    // Every held key goes up at the next frame; key changes not yet seen are dropped.
    void releaseKeys();
    void setAxes(Vec2 axes);  // clamped to -1..1 on each axis

    void frameStart() override;

  private:
    enum class EventKind : std::uint8_t { Begin, Move, End };
    struct Event {
        EventKind kind;
        int id;
        Vec2 position;
    };
    struct Live {
        Touch touch;
        Vec2 lastFrame{0};  // position at the previous frame
    };

    Live* find(int id);
    bool deferred(int id) const;
    // False when the event must wait for the next frame.
    bool apply(const Event& e);
    // False when the change must wait for the next frame.
    bool applyKey(const KeyChange& change);
    void applyKeys();

    std::vector<Live> live_;
    std::vector<Touch> touches_;
    std::vector<Event> pending_;
    std::vector<Event> carry_;      // events that wait one more frame
    std::vector<int> deferredIds_;  // fingers whose later events wait too, to keep their order
    std::vector<std::string> keys_;
    std::vector<std::string> pendingKeys_;
    std::vector<std::string> held_;
    std::vector<KeyChange> changes_;
    std::vector<KeyChange> pendingChanges_;
    std::vector<KeyChange> carryChanges_;
    Vec2 axes_{0};
    Vec2 pendingAxes_{0};
};

// Adds the Input system to `world` (once).
void installInput(World& world);

}  // namespace croc
