#pragma once
// Test worlds with the physics module, and a behaviour that logs the contact
// events it receives as "label event other", in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {

class ContactLog : public Behaviour {
  public:
    static inline std::vector<std::string> events;
    std::string label;
    bool faultOnEnter = false;       // uses a missing reference inside its trigger enter
    bool deactivateOnEnter = false;  // deactivates the other object inside its trigger enter
    std::vector<Contact> contacts;   // every contact received, in order

    static void describe(TypeBuilder<ContactLog>& t) {
        t.field("label", &ContactLog::label)
            .field("faultOnEnter", &ContactLog::faultOnEnter)
            .field("deactivateOnEnter", &ContactLog::deactivateOnEnter);
    }
    void onTriggerEnter(const Contact& c) override {
        note("enter", c);
        if (faultOnEnter) missing->setName("never");
        if (deactivateOnEnter) c.otherObject().setActive(false);
    }
    void onTriggerStay(const Contact& c) override { note("stay", c); }
    void onTriggerLeave(const Contact& c) override { note("leave", c); }
    void onCollisionEnter(const Contact& c) override { note("collide", c); }

    // The other object's name, or its tag once it is gone.
    static std::string describeOther(const Contact& c) {
        return c.object.valid() ? c.otherObject().name() : "gone:" + c.otherTag();
    }

  private:
    void note(const char* what, const Contact& c) {
        events.push_back(label + " " + what + " " + describeOther(c));
        contacts.push_back(c);
    }
    Handle<SceneObject> missing;
};

// Logs only enters and leaves (no stay hook), and can hand the other object a listener:
// it enables every disabled ContactLog there in its enter, or adds one ("added") in its leave.
class EnterLeaveLog : public Behaviour {
  public:
    std::string label;
    bool enableOnEnter = false;
    bool addOnLeave = false;

    static void describe(TypeBuilder<EnterLeaveLog>& t) {
        t.field("label", &EnterLeaveLog::label)
            .field("enableOnEnter", &EnterLeaveLog::enableOnEnter)
            .field("addOnLeave", &EnterLeaveLog::addOnLeave);
    }
    void onTriggerEnter(const Contact& c) override {
        ContactLog::events.push_back(label + " enter " + ContactLog::describeOther(c));
        if (!enableOnEnter) return;
        for (ContactLog* log : c.otherObject().getComponents<ContactLog>())
            log->setEnabled(true);
    }
    void onTriggerLeave(const Contact& c) override {
        ContactLog::events.push_back(label + " leave " + ContactLog::describeOther(c));
        if (addOnLeave) c.otherObject().addComponent<ContactLog>().label = "added";
    }
};

// Registers the physics module unless the engine already does.
inline WorldOptions physicsOptions(WorldOptions options = {}) {
    options.frameTime = Clock::fixedStep;  // one physics step per frame
    options.modules.push_back(typesModule([](TypeRegistry& r) {
        if (r.find<BoxCollider>() == nullptr) registerPhysicsTypes(r);
        r.add<ContactLog>("ContactLog");
        r.add<EnterLeaveLog>("EnterLeaveLog");
    }));
    options.modules.push_back(systemsModule([](World& w) {
        if (w.system<PhysicsSystem>() == nullptr) installPhysics(w);
    }));
    return options;
}

inline std::unique_ptr<World> physicsWorld(const std::string& json) {
    ContactLog::events.clear();
    return worldWithScene(json, physicsOptions());
}

// The contact events logged since the last call.
inline std::vector<std::string> takeContacts() {
    std::vector<std::string> out = std::move(ContactLog::events);
    ContactLog::events.clear();
    return out;
}

// The object at `path`; a test failure when there is none.
inline SceneObject& object(World& w, const char* path) {
    SceneObject* o = w.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// Runs one frame (one physics step) and returns the contact events it delivered.
inline std::vector<std::string> stepContacts(World& world) {
    takeContacts();
    world.frame();
    return takeContacts();
}

}  // namespace croc::test
