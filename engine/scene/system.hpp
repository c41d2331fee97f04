#pragma once
// An engine system (physics, audio, animation, input, ...) that the World
// drives at fixed points of the frame. Systems are engine-internal or come
// from platform/; behaviours reach them through the World.

namespace croc {

class System {
  public:
    virtual ~System() = default;
    virtual void frameStart() {}       // before anything else: input, SDK callbacks
    virtual void fixedStep(double) {}  // after the behaviours' physics-step events
    virtual void deliverContacts() {}  // right after fixedStep
    virtual void frame(double) {}      // after the behaviours' frame events (scaled dt)
    virtual void afterFrame() {}       // after the behaviours' after-frame events
    virtual void sceneUnloaded() {}    // the old scene's objects are gone
};

}  // namespace croc
