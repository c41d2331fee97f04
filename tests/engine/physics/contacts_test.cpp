// Contact events: trigger enter, stay and leave, collision enter, their order,
// who receives them, and what ends a pair.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hands back the object's ContactLog by reference, dereferencing the pointer from getComponent
// without a check. Use it only with a path whose object carries a ContactLog in the scene text.
ContactLog& logOf(World& w, const char* path) {
    return *object(w, path).getComponent<ContactLog>();
}

// Searches the world's log for an entry holding the given piece of text anywhere in it. A match on
// part of the entry is enough, so a test can name the start of a message and leave out the wording
// that follows. An empty log gives false.
bool logged(World& w, const std::string& part) {
    for (const auto& e : w.log().entries())
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

// The box reaches x = +-1 and the ball has radius 0.5, so they touch while the ball's centre is
// within 1.5 of the origin. At its start, x = -3, the ball is clear. The field change test below
// uses the same scene and depends on these sizes too.
const char* passingScene = R"({ "objects": [
  { "name": "Zone", "components": [
      { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
      { "type": "ContactLog", "fields": { "label": "zone" } } ] },
  { "name": "Ball", "tag": "Player", "position": [-3, 0, 0], "components": [
      { "type": "SphereCollider", "fields": { "radius": 0.5 } },
      { "type": "ContactLog", "fields": { "label": "ball" } } ] }
]})";

// Moves the ball through a table of positions, one step for each, and compares the whole event
// list every time. The touching limit is 1.5: at -1.4 the ball enters, at 1.2 it still stays, at
// 1.6 it has left. The last row jumps from 3 straight to 0 and expects a fresh enter, so a pair
// that has ended must not come back as a stay.
TEST(Contacts, EnterStayAndLeaveAsAnObjectMovesThrough) {
    auto w = physicsWorld(passingScene);
    const std::vector<std::string> enter{"zone enter Ball", "ball enter Zone"};
    const std::vector<std::string> stay{"zone stay Ball", "ball stay Zone"};
    const std::vector<std::string> leave{"zone leave Ball", "ball leave Zone"};
    const std::vector<std::string> none;
    // The rows refer to the named lists above instead of copying them, so those lists have to be
    // declared before the table and live as long as it does.
    struct Step {
        float x;
        const std::vector<std::string>& events;
    };
    // The ball's surface reaches the box's face (x = +-1) between the listed positions.
    const Step steps[] = {{-3, none},    {-1.4f, enter}, {0, stay}, {1.2f, stay},
                          {1.6f, leave}, {3, none},      {0, enter}};
    SceneObject& ball = object(*w, "Ball");
    for (const Step& s : steps) {
        SCOPED_TRACE("ball at x = " + std::to_string(s.x));
        ball.transform().setPosition({s.x, 0, 0});
        EXPECT_EQ(stepContacts(*w), s.events);
    }
}

// Each side records the contact it was given, and the test reads both records after one frame. The
// cow's collider sits on the child Body while its rigid body is on the parent Cow, so the zone's
// contact has to find the body by going up from the collider's object.
TEST(Contacts, TheContactNamesTheOtherColliderItsObjectTagParentAndRigidBody) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
          { "type": "ContactLog", "fields": { "label": "zone" } } ] },
      { "name": "Cow", "components": [ { "type": "RigidBody", "fields": { "useGravity": false } } ],
        "children": [ { "name": "Body", "tag": "cow", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "cow" } } ] } ] }
    ]})");
    w->frame();
    ContactLog& zone = logOf(*w, "Zone");
    ContactLog& cow = logOf(*w, "Cow/Body");
    // These sizes are asserted, not just expected, because the lines below index element 0 of both
    // lists.
    ASSERT_EQ(zone.contacts.size(), 1u);
    ASSERT_EQ(cow.contacts.size(), 1u);

    const Contact& seen = zone.contacts[0];
    SceneObject& body = object(*w, "Cow/Body");
    // The checks compare addresses: the contact has to refer to the very collider and objects in
    // the scene, not to equal copies of them.
    EXPECT_EQ(&seen.otherCollider(), body.getComponent<Collider>());
    EXPECT_EQ(&seen.otherObject(), &body);
    EXPECT_EQ(seen.otherTag(), "cow");
    EXPECT_TRUE(seen.compareTag("cow"));
    EXPECT_FALSE(seen.compareTag("Player"));
    EXPECT_EQ(&seen.otherParent(), &object(*w, "Cow"));
    EXPECT_EQ(&seen.otherRigidBody(), object(*w, "Cow").getComponent<RigidBody>());

    // The zone is a root without a rigid body: both read as missing, and using them throws.
    const Contact& other = cow.contacts[0];
    EXPECT_EQ(other.otherTag(), "Untagged");
    EXPECT_FALSE(other.hasParent());
    EXPECT_FALSE(other.hasRigidBody());
    EXPECT_THROW(other.otherParent(), MissingReference);
    EXPECT_THROW(other.otherRigidBody(), MissingReference);
}

// The visitor sits inside the zone from the start; each case ends the pair another way.
const char* visitScene = R"({ "objects": [
  { "name": "Zone", "components": [
      { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } },
      { "type": "ContactLog", "fields": { "label": "zone" } } ] },
  { "name": "Holder", "children": [
      { "name": "Visitor", "tag": "Prey", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "visitor" } } ] } ] }
]})";

// Each case gets a world of its own, brings the pair to the stay state in two steps, applies its
// change and then lets two frames run before reading the events. Two are needed because some
// endings spread over both: a destroy at the end of the first frame is reported in the second, and
// a collider switched to a trigger leaves in one and enters in the next. For the other cases the
// second frame shows that nothing follows the leave.
TEST(Contacts, EveryWayOfEndingAnOverlapReportsLeave) {
    struct Case {
        const char* name;
        std::function<void(World&)> end;
        std::vector<std::string> next;  // the events of the two frames after `end`
    };
    // Looks the visitor up in the world passed in, because every case runs in a new world. The
    // cases capture this lambda by reference, so it has to outlive their list.
    auto visitor = [](World& w) -> SceneObject& { return *w.findPath("Holder/Visitor"); };
    const std::vector<Case> cases = {
        // A deactivated object's behaviours are disabled too: only the zone hears of it.
        {"deactivating the object", [&](World& w) { visitor(w).setActive(false); }, {"zone leave Visitor"}},
        {"deactivating an ancestor",
         [](World& w) { w.findPath("Holder")->setActive(false); },
         {"zone leave Visitor"}},
        // The destroy happens at the end of the frame; the leave then names the tag of what left.
        {"destroying the object",
         [&](World& w) { w.destroy(visitor(w)); },
         {"zone stay Visitor", "visitor stay Zone", "zone leave gone:Prey"}},
        {"disabling the collider",
         [&](World& w) { visitor(w).getComponent<Collider>()->setEnabled(false); },
         {"zone leave Visitor", "visitor leave Zone"}},
        // Still a trigger pair after the switch: it ends, and is found again the step after.
        {"switching the visitor to a trigger",
         [&](World& w) { visitor(w).getComponent<Collider>()->isTrigger = true; },
         {"zone leave Visitor", "visitor leave Zone", "zone enter Visitor", "visitor enter Zone"}},
        // Two solids without a rigid body report nothing once the zone is solid.
        {"switching the zone to solid",
         [](World& w) { w.findPath("Zone")->getComponent<Collider>()->isTrigger = false; },
         {"zone leave Visitor", "visitor leave Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = physicsWorld(visitScene);
        EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter Visitor", "visitor enter Zone"));
        EXPECT_THAT(stepContacts(*w), ElementsAre("zone stay Visitor", "visitor stay Zone"));
        c.end(*w);
        // Both frames run before takeContacts, so the expected list holds the events of the two
        // together, in order.
        w->frame();
        w->frame();
        EXPECT_EQ(takeContacts(), c.next);
    }
}

// A pair whose collider goes off and on again between two steps counts as ended and newly found.
// The step reports the leave first and then the enter, for both listeners, even though the shapes
// have not moved.
TEST(Contacts, ReenablingACollidersFindsItsPairsAgain) {
    auto w = physicsWorld(visitScene);
    w->frame();
    Collider& collider = *object(*w, "Holder/Visitor").getComponent<Collider>();
    // No frame runs between these two calls. By the next step the collider is enabled, as it was
    // at the last one, yet the leave is still expected, so comparing only the state at each step
    // would not be enough.
    collider.setEnabled(false);
    collider.setEnabled(true);
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone leave Visitor", "visitor leave Zone",
                                              "zone enter Visitor", "visitor enter Zone"));
    // Back before the leave went out: the visitor's behaviour is enabled again and hears it too.
    object(*w, "Holder").setActive(false);
    object(*w, "Holder").setActive(true);
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone leave Visitor", "visitor leave Zone",
                                              "zone enter Visitor", "visitor enter Zone"));
}

// Among many pairs that go on touching (ended ones wait in the list a while), a pair that ends
// and forms again is new each time: it enters once, then stays, and its events follow the
// pairs found before it.
TEST(Contacts, APairFormedAgainAmongManyIsNewAndFollowsTheOthers) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "A", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } } ] },
      { "name": "B", "position": [0, 0, 1], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } } ] },
      { "name": "Ball", "position": [0, 0, 0.5], "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "ball" } } ] }
    ]})");
    // Integer division puts two posts at each x, and the remainder sets them 0.5 apart in z: k = 4
    // and k = 5 both stand at x = 106, with z = 0 and z = 0.5. Neighbouring couples are 3 apart
    // and do not touch. That gives the 8 pairs which, with A-B and the ball's two, make up the 11
    // counted at the end.
    for (int k = 0; k < 16; ++k) {  // eight touching pairs far off, heard by nobody
        SceneObject& post = w->createObject("Post");
        post.transform().setPosition(
            {100 + 3 * static_cast<float>(k / 2), 0, 0.5f * static_cast<float>(k % 2)});
        post.addComponent<SphereCollider>().isTrigger = true;
    }
    SceneObject& a = object(*w, "A");
    EXPECT_THAT(stepContacts(*w), ElementsAre("ball enter A", "ball enter B"));
    // At z = -5 A is 5.5 from the ball, past their reach of 1.5, and 6 from B, past their reach of
    // 2. Both of A's pairs end, while the ball's pair with B goes on.
    a.transform().setPosition({0, 0, -5});
    EXPECT_THAT(stepContacts(*w), ElementsAre("ball leave A", "ball stay B"));
    // A is back where it began, but its pair with the ball is now the newer one. It is reported
    // after the ball's pair with B, though A comes first in the scene, and it keeps that later
    // place in the next step.
    a.transform().setPosition({0, 0, 0});
    EXPECT_THAT(stepContacts(*w), ElementsAre("ball stay B", "ball enter A"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("ball stay B", "ball stay A"));
    Collider& ball = *object(*w, "Ball").getComponent<Collider>();
    // Switching the ball's collider off and on ends both of its pairs at once. The leaves go out
    // in the old order, B then A, and the pairs are then found again in scene order, A then B,
    // which becomes the order of the stays.
    ball.setEnabled(false);
    ball.setEnabled(true);
    EXPECT_THAT(stepContacts(*w),
                ElementsAre("ball leave B", "ball leave A", "ball enter A", "ball enter B"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("ball stay A", "ball stay B"));
    EXPECT_EQ(w->system<PhysicsSystem>()->contactCount(), 11u);  // the posts, A with B, the ball with each
}

// Builds the crash scene with component text spliced into two places. carBody goes in front of
// another component, so a component passed there must end in a comma. truckBody stands alone in
// its list, so there a comma at the end would break the JSON.
std::string crashScene(const std::string& carBody, const std::string& truckBody) {
    return R"({ "objects": [
      { "name": "Crate", "components": [
          { "type": "BoxCollider", "fields": { "size": [2, 2, 2] } },
          { "type": "ContactLog", "fields": { "label": "crate" } } ] },
      { "name": "Truck", "components": [ )" +
           truckBody + R"( ], "children": [
        { "name": "Car", "position": [1.5, 0, 0], "components": [
          { "type": "BoxCollider", "fields": { "size": [2, 2, 2] } }, )" +
           carBody + R"(
          { "type": "ContactLog", "fields": { "label": "car" } } ] } ] }
    ]})";
}

// The crate reaches x = 1 and the car, centred on 1.5, starts at 0.5, so the two boxes overlap in
// every case and only the rigid body decides whether anything is reported. A body on the car, a
// kinematic one, or one on the car's parent is each enough.
TEST(Contacts, SolidsReportCollisionEnterOnlyWithARigidBody) {
    // This text ends in a comma because it is made for carBody. The case that puts the body on the
    // truck cuts off that last character before passing it as truckBody.
    const std::string body = R"({ "type": "RigidBody", "fields": { "useGravity": false } },)";
    const std::string kinematic = R"({ "type": "RigidBody", "fields": { "isKinematic": true } },)";
    struct Case {
        const char* name;
        std::string scene;
        bool collides;
    };
    const Case cases[] = {
        {"no rigid body", crashScene("", ""), false},
        {"a rigid body on the car", crashScene(body, ""), true},
        {"a kinematic rigid body", crashScene(kinematic, ""), true},
        {"a rigid body on the car's parent", crashScene("", body.substr(0, body.size() - 1)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = physicsWorld(c.scene);
        std::vector<std::string> first = stepContacts(*w);
        if (!c.collides) {
            EXPECT_THAT(first, IsEmpty());
            continue;
        }
        EXPECT_THAT(first, ElementsAre("crate collide Car", "car collide Crate"));
        EXPECT_THAT(stepContacts(*w), IsEmpty()) << "collision enter is reported once";
        SceneObject& car = object(*w, "Truck/Car");
        // At x = 5 the car spans 4 to 6, well clear of the crate. The step here is needed even
        // though it reports nothing: it lets the pair end, so that the return to 1.5 counts as a
        // new collision.
        car.transform().setPosition({5, 0, 0});
        EXPECT_THAT(stepContacts(*w), IsEmpty()) << "apart: nothing, solids have no leave";
        car.transform().setPosition({1.5f, 0, 0});
        EXPECT_THAT(stepContacts(*w), ElementsAre("crate collide Car", "car collide Crate"));
    }
}

// The probe box reaches x = +-2 and covers both spheres, which stand at x = -1 and x = 1. That
// makes two pairs between the same two objects, and each listener hears two enters with the same
// text. Only the collider in the contact tells them apart.
TEST(Contacts, EachColliderOfAnObjectIsReportedOnItsOwn) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Multi", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "center": [-1, 0, 0], "radius": 0.5 } },
          { "type": "SphereCollider", "fields": { "isTrigger": true, "center": [1, 0, 0], "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "multi" } } ] },
      { "name": "Probe", "components": [
          { "type": "BoxCollider", "fields": { "size": [4, 1, 1] } },
          { "type": "ContactLog", "fields": { "label": "probe" } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), ElementsAre("multi enter Probe", "probe enter Multi", "multi enter Probe",
                                              "probe enter Multi"));
    std::vector<Collider*> colliders = object(*w, "Multi").getComponents<Collider>();
    ASSERT_EQ(colliders.size(), 2u);
    const auto& seen = logOf(*w, "Probe").contacts;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(&seen[0].otherCollider(), colliders[0]);  // component order
    EXPECT_EQ(&seen[1].otherCollider(), colliders[1]);

    // Only the second sphere's pair ends. Its leave is expected ahead of the first pair's stay,
    // though the first pair was found earlier, so a pair ended by disabling a collider does not
    // wait for its place in the list.
    colliders[1]->setEnabled(false);
    EXPECT_THAT(stepContacts(*w), ElementsAre("multi leave Probe", "probe leave Multi", "multi stay Probe",
                                              "probe stay Multi"));
}

TEST(Contacts, EventsFollowTheOrderPairsWereFoundThenSceneOrderWithinAPair) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "A", "position": [10, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "a" } } ] },
      { "name": "B", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "b" } } ] },
      { "name": "C", "position": [1, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "c" } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), ElementsAre("b enter C", "c enter B"));
    // A is now 0.5 from both B and C, well within the reach of 2. Although A is the first object
    // in the scene, its pairs come after B-C because they are found a step later.
    object(*w, "A").transform().setPosition({0.5f, 0, 0});
    // B-C was found first; A's two new pairs follow in scene order.
    EXPECT_THAT(stepContacts(*w),
                ElementsAre("b stay C", "c stay B", "a enter B", "b enter A", "a enter C", "c enter A"));
    EXPECT_THAT(stepContacts(*w),
                ElementsAre("b stay C", "c stay B", "a stay B", "b stay A", "a stay C", "c stay A"));
}

// The listener labelled off is disabled from the start and must not show up in either list. The
// visitor's listener is disabled after the enter, but its collider stays enabled, so the move to x
// = 5 still ends the pair and the zone's enabled listener alone hears the leave.
TEST(Contacts, DisabledBehavioursReceiveNothing) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
          { "type": "ContactLog", "fields": { "label": "on" } },
          { "type": "ContactLog", "enabled": false, "fields": { "label": "off" } } ] },
      { "name": "Visitor", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "visitor" } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), ElementsAre("on enter Visitor", "visitor enter Zone"));
    logOf(*w, "Visitor").setEnabled(false);
    object(*w, "Visitor").transform().setPosition({5, 0, 0});
    EXPECT_THAT(stepContacts(*w), ElementsAre("on leave Visitor"));
}

// The faulty listener writes down its enter before it faults, so its line is still expected. The
// other listener on the same object and the one on the other side must get their calls as well.
TEST(Contacts, AFaultInsideAnEventAbortsOnlyThatEvent) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
          { "type": "ContactLog", "fields": { "label": "bad", "faultOnEnter": true } },
          { "type": "ContactLog", "fields": { "label": "good" } } ] },
      { "name": "Visitor", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "visitor" } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w),
                ElementsAre("bad enter Visitor", "good enter Visitor", "visitor enter Zone"));
    // One fault makes one engine entry, and its text names the component type, the object and the
    // event. The next step then expects a stay for the faulty listener, so a fault does not switch
    // it off.
    EXPECT_EQ(w->log().engineCount(), 1u);
    EXPECT_TRUE(logged(*w, "ContactLog on 'Zone' in trigger enter:"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("bad stay Visitor", "good stay Visitor", "visitor stay Zone"));
}

// The zone deactivates each object that enters, from inside its own enter call. Neither the
// visitor nor the second sphere may then hear anything, since their listeners went off with their
// objects. The two spheres overlap too, but as solids without a rigid body they report nothing to
// each other.
TEST(Contacts, DeactivatingTheOtherObjectInsideAnEventIsSafe) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
          { "type": "ContactLog", "fields": { "label": "zone", "deactivateOnEnter": true } } ] },
      { "name": "Visitor", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "visitor" } } ] },
      { "name": "Second", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "second" } } ] }
    ]})");
    // The visitor is switched off before its own turn at the enter; the leave follows in the same pass.
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter Visitor", "zone enter Second", "zone leave Visitor",
                                              "zone leave Second"));
    EXPECT_FALSE(object(*w, "Visitor").activeInHierarchy());
    EXPECT_THAT(stepContacts(*w), IsEmpty());
    // The pairs must be gone from the system's count as well, not merely silent.
    EXPECT_EQ(w->system<PhysicsSystem>()->contactCount(), 0u);
}

// A stay is made only where a behaviour with a stay hook is on one side; enters and leaves go
// out to every listener, in the same order as ever.
TEST(Contacts, StaysGoOnlyToPairsWithAStayListenerEntersAndLeavesToAll) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "A", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "a" } } ] },
      { "name": "B", "position": [1.5, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "EnterLeaveLog", "fields": { "label": "b" } } ] },
      { "name": "C", "position": [3, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "EnterLeaveLog", "fields": { "label": "c" } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), ElementsAre("a enter B", "b enter A", "b enter C", "c enter B"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("a stay B"));
    object(*w, "B").transform().setPosition({1.5f, 5, 0});
    EXPECT_THAT(stepContacts(*w), ElementsAre("a leave B", "b leave A", "b leave C", "c leave B"));
}

// Whether an object hears stays goes by the types of its components, enabled or not: a listener
// enabled during delivery hears every stay of its object from then on, even of a pair whose other
// side has none.
TEST(Contacts, AListenerEnabledDuringDeliveryHearsItsObjectsStays) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "position": [0, 5, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "EnterLeaveLog", "fields": { "label": "zone", "enableOnEnter": true } } ] },
      { "name": "Y", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "enabled": false, "fields": { "label": "late" } } ] },
      { "name": "W", "position": [1.5, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), IsEmpty());
    // The distance to Y is about 0.71, inside the reach of 2. W is 2 away in x and 0.5 in y, about
    // 2.06 in all, just outside. Moving the zone nearer to W would add a pair and change the
    // expected lists.
    object(*w, "Zone").transform().setPosition({-0.5f, 0.5f, 0});  // on Y, clear of W
    // The zone's side is delivered first and enables Y's listener, which is then in time for its
    // own side of the same enter. The older pair Y-W has already had its turn in this pass, so its
    // stay is first heard in the next step, ahead of the zone's.
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter Y", "late enter Zone"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("late stay W", "late stay Zone"));
}

// A listener added during delivery hears the enters and leaves still to come in that pass, but
// stays only from the next step on, even where that pass still had a stay of its object to
// deliver (V's with U, after the zone's leave).
TEST(Contacts, AListenerAddedDuringDeliveryHearsStaysFromTheNextStep) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "EnterLeaveLog", "fields": { "label": "zone", "addOnLeave": true } } ] },
      { "name": "V", "position": [1.5, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } } ] },
      { "name": "U", "position": [10, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter V"));
    object(*w, "U").transform().setPosition({3, 0, 0});
    EXPECT_THAT(stepContacts(*w), IsEmpty());
    object(*w, "Zone").transform().setPosition({0, 10, 0});
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone leave V", "added leave Zone"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("added stay U"));
}

// A stay that is made (its other side listens) reaches a listener its object gained earlier in
// the same pass: only an object with no stay hook at delivery time is passed over.
TEST(Contacts, AListenerAddedDuringDeliveryHearsAStayMadeForTheOtherSide) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "EnterLeaveLog", "fields": { "label": "zone", "addOnLeave": true } } ] },
      { "name": "V", "position": [1.5, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } } ] },
      { "name": "U", "position": [10, 0, 0], "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "u" } } ] }
    ]})");
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter V"));
    object(*w, "U").transform().setPosition({3, 0, 0});
    EXPECT_THAT(stepContacts(*w), ElementsAre("u enter V"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("u stay V"));
    object(*w, "Zone").transform().setPosition({0, 10, 0});
    EXPECT_THAT(stepContacts(*w),
                ElementsAre("zone leave V", "added leave Zone", "added stay U", "u stay V"));
}

TEST(Contacts, ASceneLoadDropsEveryPairWithoutEvents) {
    const char* second = R"({ "objects": [
      { "name": "Pool", "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "pool" } } ] },
      { "name": "Duck", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.2 } },
          { "type": "ContactLog", "fields": { "label": "duck" } } ] }
    ]})";
    // The event list is static, shared by every ContactLog in every world. Lines left by an
    // earlier test would otherwise mix with this one's.
    ContactLog::events.clear();
    auto w = worldWithScenes({{"first", visitScene}, {"second", second}}, physicsOptions());
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter Visitor", "visitor enter Zone"));
    // A destroy at the end of this frame queues a leave; the load right after must drop it.
    w->destroy(object(*w, "Holder"));
    // The load is asked for during the frame but takes effect after its events, so the next step
    // still reports the old scene's stays. The step after that must show only the new scene's
    // enters, with no leave for the destroyed visitor.
    w->loadScene("second");
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone stay Visitor", "visitor stay Zone"));
    EXPECT_EQ(w->sceneName(), "second");
    EXPECT_THAT(stepContacts(*w), ElementsAre("pool enter Duck", "duck enter Pool"));
    EXPECT_THAT(stepContacts(*w), ElementsAre("pool stay Duck", "duck stay Pool"));
    PhysicsSystem& physics = *w->system<PhysicsSystem>();
    // One pair and two colliders are the new scene's own, so nothing of the old scene may remain
    // in the system's lists.
    EXPECT_EQ(physics.contactCount(), 1u);
    EXPECT_EQ(physics.colliderCount(), 2u);
}

// Pet survives the load as a child of Keeper, while Local goes away with its scene. The pair of
// survivors must go on with a stay: an enter after the load would mean it had been dropped and
// found again.
TEST(Contacts, PairsBetweenSurvivorsOutlastASceneLoad) {
    const char* first = R"({ "objects": [
      { "name": "Keeper", "survive": true, "components": [
          { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
          { "type": "ContactLog", "fields": { "label": "keeper" } } ],
        "children": [ { "name": "Pet", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "pet" } } ] } ] },
      { "name": "Local", "components": [
          { "type": "SphereCollider", "fields": { "radius": 0.5 } },
          { "type": "ContactLog", "fields": { "label": "local" } } ] }
    ]})";
    ContactLog::events.clear();
    auto w = worldWithScenes({{"first", first}, {"second", R"({ "objects": [] })"}}, physicsOptions());
    EXPECT_THAT(stepContacts(*w), ElementsAre("keeper enter Pet", "pet enter Keeper", "keeper enter Local",
                                              "local enter Keeper"));
    w->loadScene("second");
    w->frame();
    EXPECT_THAT(stepContacts(*w), ElementsAre("keeper stay Pet", "pet stay Keeper"));
}

// A small trigger probe placed against one zone; does the probe touch it?
struct ShapeCase {
    const char* name;
    // Gives the zone its pose and its collider. It runs before the probe is created, and it may
    // add further objects to the world, such as a parent.
    std::function<void(World&, SceneObject& zone)> build;
    // World position of the probe's centre. The probe has radius 0.1, so it touches up to 0.1
    // beyond the zone's surface: with a box face at x = 1, a probe at 1.05 touches and one at 1.2
    // does not.
    Vec3 probe;
    bool touches;
};

TEST(Contacts, ShapesFollowTheirObjectsWorldPositionRotationAndScale) {
    // Returns a builder that adds a box with these values. It captures them by copy because it is
    // called later from the table, when the parameters are gone.
    auto box = [](Vec3 size, Vec3 center = {0, 0, 0}) {
        return [=](World&, SceneObject& zone) {
            auto& b = zone.addComponent<BoxCollider>();
            b.size = size;
            b.center = center;
        };
    };
    // Wraps a builder with an extra change to the zone. Despite the parameter names, the change
    // runs before the wrapped builder, so the collider is added to an object that is already
    // turned or scaled.
    auto then = [](auto first, std::function<void(SceneObject&)> more) {
        return [=](World& w, SceneObject& zone) {
            more(zone);
            first(w, zone);
        };
    };
    const ShapeCase cases[] = {
        {"box face", box({2, 2, 2}), {1.05f, 0, 0}, true},
        {"box beyond its face", box({2, 2, 2}), {1.2f, 0, 0}, false},
        {"box turned 45 degrees reaches its corner",
         then(box({2, 2, 2}),
              [](SceneObject& z) {
                  // Turned by 45 degrees, the box points a corner along x and reaches about 1.41,
                  // so a probe at 1.3 touches. Unturned, it would reach only 1, and the probe
                  // would miss.
                  z.transform().setEulerAngles({0, 45, 0});
              }),
         {1.3f, 0, 0},
         true},
        {"box scaled 3",
         then(box({2, 2, 2}),
              [](SceneObject& z) {
                  // The half extent grows from 1 to 3, which covers the probe at 2.5.
                  z.transform().setLocalScale({3, 3, 3});
              }),
         {2.5f, 0, 0},
         true},
        {"box centre offset", box({2, 2, 2}, {5, 0, 0}), {5, 0, 0}, true},
        {"box centre offset leaves the origin", box({2, 2, 2}, {5, 0, 0}), {0, 0, 0}, false},
        {"box under a scaled parent",
         [](World& w, SceneObject& zone) {
             // The parent's position and scale put the zone at x = 10 + 2 * 1 = 12, and its box
             // reaches from 11 to 13. The probe at 12.95 is inside. If the scale did not reach the
             // box, it would end at 12.5 and the probe would miss.
             SceneObject& parent = w.createObject("Parent");
             parent.transform().setPosition({10, 0, 0});
             parent.transform().setLocalScale({2, 2, 2});
             zone.setParent(&parent, false);
             zone.transform().setLocalPosition({1, 0, 0});
             zone.addComponent<BoxCollider>();  // size 1: half extent 1 under the parent's scale
         },
         {12.95f, 0, 0},
         true},
        {"box under a scaled parent, beyond",
         [](World& w, SceneObject& zone) {
             // With the parent at the origin the box reaches x = 1, and the probe's radius extends
             // that to 1.1. The probe at 1.2 is just outside, which shows that the parent's scale
             // is not applied twice.
             SceneObject& parent = w.createObject("Parent");
             parent.transform().setLocalScale({2, 2, 2});
             zone.setParent(&parent, false);
             zone.addComponent<BoxCollider>();
         },
         {1.2f, 0, 0},
         false},
        {"sphere takes its largest scale",
         [](World&, SceneObject& zone) {
             // The largest of the three scales is 4, so the radius of 0.5 becomes 2 and the probe
             // at 1.8 touches. The case after this one sets the upper limit: 2 plus the probe's
             // 0.1 is less than 2.3.
             zone.transform().setLocalScale({1, 4, 1});
             zone.addComponent<SphereCollider>().radius = 0.5f;
         },
         {0, 1.8f, 0},
         true},
        {"sphere beyond its scaled radius",
         [](World&, SceneObject& zone) {
             zone.transform().setLocalScale({1, 4, 1});
             zone.addComponent<SphereCollider>().radius = 0.5f;
         },
         {0, 2.3f, 0},
         false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContactLog::events.clear();
        auto w = makeWorld(physicsOptions());
        SceneObject& zone = w->createObject("Zone");
        c.build(*w, zone);
        SceneObject& probe = w->createObject("Probe");
        probe.transform().setPosition(c.probe);
        auto& sphere = probe.addComponent<SphereCollider>();
        sphere.radius = 0.1f;
        sphere.isTrigger = true;
        probe.addComponent<ContactLog>().label = "probe";
        // Only the probe has a listener, so a touch gives exactly one line. The zone's collider is
        // left solid, and the probe being a trigger is what makes this a trigger pair.
        EXPECT_EQ(stepContacts(*w),
                  c.touches ? std::vector<std::string>{"probe enter Zone"} : std::vector<std::string>{});
    }
}

TEST(Contacts, FieldChangesTakeEffectOnTheNextStep) {
    auto w = physicsWorld(passingScene);
    auto& zone = *object(*w, "Zone").getComponent<BoxCollider>();
    auto& ball = *object(*w, "Ball").getComponent<SphereCollider>();
    EXPECT_THAT(stepContacts(*w), IsEmpty());
    zone.size = {6, 2, 2};  // now reaches x = -3
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter Ball", "ball enter Zone"));
    // Both fields change before the next step, which sees only the result. The box is back to x =
    // -1, but the ball, centred on -3 with radius 2.5, now reaches -0.5. They still touch, so the
    // pair stays instead of leaving and entering again.
    zone.size = {2, 2, 2};
    ball.radius = 2.5f;
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone stay Ball", "ball stay Zone"));
    // The offset moves the sphere's centre to x = -4, so it reaches only -1.5 and is clear of the
    // box's face at -1. The object itself has not moved.
    ball.center = {-1, 0, 0};
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone leave Ball", "ball leave Zone"));
}

TEST(Contacts, ColliderFieldsReadFromTheSceneFile) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Box", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "center": [1, 2, 3], "size": [4, 5, 6] } } ] },
      { "name": "Ball", "components": [
          { "type": "SphereCollider", "fields": { "center": [0, 1, 0], "radius": 2 } } ] }
    ]})");
    // Loading these fields must leave no engine entry in the log. The values are then read back
    // directly, without this test running a step, and the ball, whose scene text does not mention
    // isTrigger, must come out solid.
    EXPECT_EQ(w->log().engineCount(), 0u);
    auto& box = *object(*w, "Box").getComponent<BoxCollider>();
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.center, Vec3(1, 2, 3));
    EXPECT_EQ(box.size, Vec3(4, 5, 6));
    auto& ball = *object(*w, "Ball").getComponent<SphereCollider>();
    EXPECT_FALSE(ball.isTrigger);
    EXPECT_EQ(ball.center, Vec3(0, 1, 0));
    EXPECT_EQ(ball.radius, 2);
    EXPECT_EQ(w->system<PhysicsSystem>()->colliderCount(), 2u);
}

}  // namespace
}  // namespace croc::test
