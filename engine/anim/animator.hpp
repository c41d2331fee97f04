#pragma once
// Animator: runs an animator controller on its object. Every frame of scaled
// game time (the animation system's frame step, after the behaviours' frame
// events) the current state advances, its events that came due fire their
// bindings once each, one transition may fire, and the state's keyframes set
// the object's local position and rotation. Disabling the animator or its
// object freezes it where it is; enabling it again goes on from there.
// Parameters a scene's controller does not declare are made on their first set
// and read as false / 0 before it. A model drawn by a renderer on the
// animator's object or below plays the clip named as the current state;
// `croc check` wants such a clip for every state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

template <class T>
class LiveList;

// The "controller" field: the asset and this animator's bindings of its events.
struct AnimatorControllerRef {
    std::shared_ptr<AnimatorController> asset;
    std::vector<Binding> bindings;  // by AnimatorEvent::slot
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static std::string kind() { return AnimatorController::assetKind; }
    // Reads the asset's name and binds the events that name a target through the scene.
    static void read(AnimatorControllerRef& v, const nlohmann::json& j, ReadContext& ctx);
    static void write(const AnimatorControllerRef& v, nlohmann::json& out);
    static constexpr bool holdsReferences = true;
    static void remap(AnimatorControllerRef& v, const Remap& r) {
        for (Binding& b : v.bindings)
            FieldTraits<Binding>::remap(b, r);
    }
};

class Animator : public Component {
  public:
    float speed = 1;  // multiplies every state's speed

    static void describe(TypeBuilder<Animator>& t);

    const std::shared_ptr<AnimatorController>& controller() const { return controller_.asset; }
    // Binds the events (targets resolve by path) and enters the default state.
    void setController(std::shared_ptr<AnimatorController> controller);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // A parameter's slot (made when missing), so a behaviour that sets it every frame
    // looks its name up once. Slots hold until the controller is replaced.
    int parameterSlot(std::string_view name, ParamKind kind);
    void setFloatAt(int slot, float value);
    void setBoolAt(int slot, bool value) { setFloatAt(slot, value ? 1.0f : 0.0f); }

    // The current state of layer 0 (the only layer); "" without a controller.
    const std::string& currentStateName(int layer = 0) const;
    bool isInState(std::string_view name) const;
    // The index of the current state in the controller's states; -1 without a controller.
    int currentState() const { return state_; }
    float stateTime() const { return stateTime_; }
    // Time in the state over its duration: 1 at its end, growing past it (by one a loop).
    float normalizedTime() const;
    // Jumps to a state from its start; false when the controller has none of that name.
    bool play(std::string_view state);

    // One step of `dt` seconds of game time; the animation system calls it.
    void advance(float dt);

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;
    void attached() override;

  private:
    friend class LiveList<Animator>;
    friend struct FieldTraits<AnimatorControllerRef>;

    AnimatorParameter* parameter(std::string_view name);
    const AnimatorParameter* parameter(std::string_view name) const;
    void set(std::string_view name, ParamKind kind, float value);
    void reset();
    void bindOwnEvents();
    void enter(int state);
    void fireEvents(const AnimatorState& state, float from, float to, bool inclusive);
    int chooseTransition(float from, float to);
    bool holds(const AnimatorTransition& t, float from, float to) const;

    AnimatorControllerRef controller_;
    std::vector<AnimatorParameter> parameters_;  // the controller's first, by its indices
    int state_ = -1;
    float stateTime_ = 0;
    bool fresh_ = true;        // the state was entered and has not advanced yet
    std::uint32_t epoch_ = 0;  // moves on at every state change
    bool listed_ = false;
};

}  // namespace croc
