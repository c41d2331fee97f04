// The third-person controller against solid colliders: walls, ledges, slopes,
// the ground, and what must never stop it.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/input/input.hpp"
#include "platform/controller/third_person_controller.hpp"
#include "platform/controls/touch_button.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

// Each test builds a scene as JSON text, drives the player through the input axes and compares
// where it ends up with numbers worked out from the walls and the capsule's size. Mover::load
// turns a SceneSetup into a world and stores pointers into it, so it has to run before the other
// fixture methods. Mover::walk then runs frames and measures the capsule against the boxes the
// scene was made from, which catches an overlap along the way as well as a wrong end. Tests in
// which the player passes through or starts inside a solid step the world directly, because walk
// would fail them.
constexpr float radius = 0.4f;  // the controller's defaults, which the scenes below keep
// The gap kept between capsule and solid. clearance() also lifts the capsule by it, so a player
// standing at y = 0 has its lower sphere's centre at 0.42, not 0.4.
constexpr float skin = 0.02f;
constexpr float height = 1;
constexpr float touching = radius + skin;  // where the capsule's axis stops in front of a wall
// walk() takes this off the radius, so a frame fails once the axis is nearer than 0.38 m to a box.
// The ledge test allows the same 0.38 at the ledge's face.
constexpr float edgeRounding =
    0.02f;  // the physics rounds box edges (by its 4 cm margin): corners give a little

// An axis-aligned solid box, as the scene places it and as the checks see it.
struct Box {
    Vec3 center;
    Vec3 size;
    // Pasted directly behind the size array, so a non-empty value has to start with a comma.
    std::string extra;  // more collider fields
    // The index n goes into the name, which keeps the boxes of one scene apart. The position is
    // the object's own and no collider offset is written, so the object's position is the middle
    // of the box.
    std::string json(int n) const {
        return fmt::format(
            R"({{ "name": "Box{}", "position": [{}, {}, {}], "components": [ {{ "type": "BoxCollider",
          "fields": {{ "size": [{}, {}, {}]{} }} }} ] }})",
            n, center.x, center.y, center.z, size.x, size.y, size.z, extra);
    }
};

// One metre thick and centred at -0.5, so its top is at y = 0 and a player standing on it reads a
// height of 0.
const Box floorBox{{0, -0.5f, 0}, {80, 1, 80}, ""};

// The near face is half the thickness before z: for z = 3 and the default 0.4 it is at 2.8, and
// the player should stop at 2.8 - 0.42 = 2.38. The wall spans y from 0 to 2, twice the capsule's
// height, so it can't be stepped over.
Box wallAlongX(float z, float thickness = 0.4f, float halfLength = 20) {
    return {{0, 1, z}, {2 * halfLength, 2, thickness}, ""};
}
// The same wall with x and z swapped: the thickness now lies along x, and the length is centred on
// z = 0.
Box wallAlongZ(float x, float thickness = 0.4f, float halfLength = 20) {
    return {{x, 1, 0}, {thickness, 2, 2 * halfLength}, ""};
}

// Fragments of JSON that sceneText pastes in unchecked. `fields` and `crocComponents` follow an
// existing item and need a leading comma when not empty; `croc`, `crocChildren` and `more` must
// not have one.
struct SceneSetup {
    std::vector<Box> boxes;
    std::string croc = R"("position": [0, 0, 0])";  // the player object's own keys
    std::string fields;                             // more controller fields
    std::string crocComponents;                     // more components on the player
    std::string crocChildren;                       // objects under the player
    std::string more;                               // other objects
};

// The boxes and `more` are gathered with a comma before each, and the result goes in after the
// player object. With nothing to add the string stays empty and the object list is still valid
// JSON.
std::string sceneText(const SceneSetup& s) {
    std::string objects;
    for (std::size_t i = 0; i < s.boxes.size(); ++i)
        objects += ",\n" + s.boxes[i].json(static_cast<int>(i));
    if (!s.more.empty()) objects += ",\n" + s.more;
    // A freeTurnSpeed of 20 turns a second is 144 degrees in a 0.02 s step, so the player faces
    // its input almost at once and the expected positions can ignore the turn.
    return fmt::format(R"({{
  "objects": [
    {{ "name": "Stick", "components": [ {{ "type": "TouchJoystick" }} ] }},
    {{ "name": "Sprint", "components": [ {{ "type": "TouchButton", "fields": {{ "control": "sprint" }} }} ] }},
    {{ "name": "Croc", {}, "components": [ {{ "type": "ThirdPersonController", "fields": {{
        "joystick": "Stick", "sprintButton": "Sprint", "freeTurnSpeed": 20{} }} }}{} ],
      "children": [ {} ] }}{}
  ]
}})",
                       s.croc, s.fields, s.crocComponents, s.crocChildren, objects);
}

class Mover : public ::testing::Test {
  protected:
    // Replaces the current world, which leaves pointers taken from the old one dangling. A test
    // that needs two worlds at once has to move `world` out before loading again.
    void load(const SceneSetup& setup, double frameTime = 0.02) {
        // clearance() measures against this copy. Solids written into `more`, such as the ramp or
        // the prey, are not in `boxes`, so it doesn't see them.
        setup_ = setup;
        WorldOptions options;
        options.frameTime = frameTime;
        world = test::worldWithScene(sceneText(setup), std::move(options));
        croc = world->findPath("Croc");
        controller = croc->getComponent<ThirdPersonController>();
        input = world->system<Input>();
        sprint = world->findPath("Sprint")->getComponent<TouchButton>();
        // One frame runs before the test gives any input, so positions read after load already
        // include whatever the first frame does to the player.
        world->frame();
    }
    Vec3 position() const { return croc->transform().position(); }
    // What the scene check finds wrong with the controller.
    std::vector<std::string> checkProblems() const {
        std::vector<std::string> found;
        // The expectations belong to the registered type and not to an instance, so the live
        // controller is handed to each check, which gives back a message only when something is
        // wrong.
        for (const auto& e : world->registry().find<ThirdPersonController>()->expectations)
            if (auto p = e.check(*controller)) found.push_back(*p);
        return found;
    }

    // How far the capsule's axis (a vertical segment) is from the nearest box; large when there is none.
    float clearance() const {
        const Vec3 p = position();
        // The centres of the capsule's two end spheres. With the feet at y = 0 they are at 0.42
        // and 0.62.
        const float low = p.y + skin + radius, high = p.y + skin + height - radius;
        float nearest = 1e9f;
        for (const Box& b : setup_.boxes) {
            const Vec3 lo = b.center - b.size * 0.5f, hi = b.center + b.size * 0.5f;
            // The gap along one axis, or 0 where capsule axis and box overlap on it. A player at z
            // = 2.38 before a wall from 2.8 to 3.2 gets dz = max(0.42, 0, -0.82) = 0.42.
            const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
            const float dy = std::max({lo.y - high, 0.0f, low - hi.y});
            const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
            // The segment is vertical and the box axis-aligned, so the three gaps are independent
            // and their root of squares is the true distance. It is 0 when the axis runs through
            // the box.
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
        return nearest;
    }
    // Runs `seconds` of frames, checking after each one that the capsule is in no box.
    void walk(Vec2 axes, double seconds) {
        // The axes stay set after walk returns, so later frames go on with them until a test sets
        // others.
        input->setAxes(axes);
        // Rounding matters: if 1.2 / 0.3 came out just under 4, a plain cast would drop a whole
        // frame.
        const int frames = static_cast<int>(std::lround(seconds / world->clock().frameTime()));
        for (int i = 0; i < frames; ++i) {
            world->frame();
            // A fatal failure leaves walk() but not the test that called it, so the caller's own
            // checks still run. Standing on the floor gives 0.42 here, which leaves 0.04 m of
            // slack.
            ASSERT_GE(clearance(), radius - edgeRounding)
                << "inside a box at frame " << i << ", at " << position().x << ", " << position().y << ", "
                << position().z;
        }
    }

    SceneSetup setup_;
    // Owns the objects and components that the raw pointers below refer to.
    std::unique_ptr<World> world;
    SceneObject* croc = nullptr;
    ThirdPersonController* controller = nullptr;
    Input* input = nullptr;
    TouchButton* sprint = nullptr;
};

// Half the square root of 2, so a vector with this on both axes has length 1, the same full
// deflection as a straight push.
constexpr float diagonal = 0.70710678f;

// The expected ends are wall faces minus `touching` wherever a wall blocks, and speed times time
// along the free direction. A 0.3 s frame at 40 m/s covers up to 12 m, so a player could be beyond
// the fence before walk() looks; the end position is what catches that.
TEST_F(Mover, WalkingIntoWallsSlidesAlongThemAndNeverEndsInside) {
    struct Case {
        const char* name;
        std::vector<Box> walls;
        Vec2 axes;
        bool sprint;
        double frameTime;
        double seconds;
        Vec3 end;  // where it ends, within `tolerance`
        float tolerance;
    };
    const float sprintSpeed = 40;  // 0.8 m a step, twice the fence's thickness
    // Head-on, the stop at 2.38 is reached after about 0.8 s of the 2 s. In the last case the
    // input moves 0.9 m/s along x, so the second wall's stop at 4.38 comes after about 4.9 s, well
    // within the 6 s.
    const Case cases[] = {
        {"head-on", {wallAlongX(3)}, {0, 1}, false, 0.02, 2, {0, 0, 3 - 0.2f - touching}, 0.01f},
        // 3 m/s at 45 degrees: reaches the wall in 1.12 s, then 2.12 m/s along it
        {"45 degrees",
         {wallAlongX(3)},
         {diagonal, diagonal},
         false,
         0.02,
         3,
         {3 * diagonal * 3, 0, 3 - 0.2f - touching},
         0.1f},
        {"sprint speed through a thin fence",
         {wallAlongX(3, 0.1f)},
         {0, 1},
         true,
         0.02,
         1,
         {0, 0, 3 - 0.05f - touching},
         0.01f},
        {"sprint speed over long frames",
         {wallAlongX(3, 0.1f)},
         {0, 1},
         true,
         0.3,
         1.2,
         {0, 0, 3 - 0.05f - touching},
         0.01f},
        {"into the corner of two walls",
         {wallAlongX(3), wallAlongZ(3)},
         {diagonal, diagonal},
         false,
         0.02,
         4,
         {3 - 0.2f - touching, 0, 3 - 0.2f - touching},
         0.01f},
        {"along one wall into another",
         {wallAlongX(3), wallAlongZ(5)},
         {0.3f, 0.954f},
         false,
         0.02,
         6,
         {5 - 0.2f - touching, 0, 3 - 0.2f - touching},
         0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSetup s;
        s.boxes = c.walls;
        s.boxes.push_back(floorBox);
        s.fields = fmt::format(R"(, "freeRunSpeed": 3, "freeSprintSpeed": {})", sprintSpeed);
        load(s, c.frameTime);
        // Pressed after load, since load fetches the new world's button. It is not released: the
        // next case starts with a fresh world.
        if (c.sprint) sprint->press();
        walk(c.axes, c.seconds);
        const Vec3 p = position();
        EXPECT_NEAR(p.x, c.end.x, c.tolerance);
        EXPECT_NEAR(p.y, c.end.y, 1e-3f) << "stays on the floor";
        EXPECT_NEAR(p.z, c.end.z, c.tolerance);
    }
}

// The box is centred at half the ledge's height, so its bottom is on the floor and its top at the
// ledge height. Its face is at 7 - 5 = 2. At 2 m/s for 3 s a free walk covers 6 m, so the 5.5 m
// bound lets a climb cost at most half a metre.
TEST_F(Mover, StepsOverLowLedgesButNotHighOnes) {
    struct Case {
        float ledge;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.35f, false}, {1, false}};  // the step height is 0.3
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("a {} m ledge", c.ledge));
        SceneSetup s;
        s.boxes = {floorBox, {{0, c.ledge / 2, 7}, {10, c.ledge, 10}, ""}};  // from z = 2 on
        s.fields = R"(, "freeRunSpeed": 2)";
        load(s);
        walk({0, 1}, 3);
        const Vec3 p = position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.ledge, 2e-3f) << "on top of the ledge";
            EXPECT_GT(p.z, 5.5f) << "walking on, barely slowed";
            EXPECT_TRUE(controller->grounded());
        } else {
            EXPECT_NEAR(p.y, 0, 1e-3f);
            // Together the two bounds put the axis between 1.57 and 1.62, around the usual stop at
            // 2 - 0.42 = 1.58.
            EXPECT_GT(p.z, 2 - touching - 0.01f) << "walked up to the ledge";
            EXPECT_LT(p.z, 2 - 0.38f) << "and stopped at its face";
        }
    }
}

TEST_F(Mover, StandsOnAWalkableSlopeAndSlidesOffASteepOne) {
    struct Case {
        float degrees;
        bool stands;
    };
    const Case cases[] = {{20, true}, {35, true}, {60, false}};  // the slope limit is 45
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("a {} degree slope", c.degrees));
        SceneSetup s;
        s.boxes = {floorBox};
        // Written as raw JSON because Box has no rotation. While the player is on the ramp, walk()
        // therefore checks only the floor box.
        s.more = fmt::format(R"({{ "name": "Ramp", "position": [0, 3, 0], "rotation": [{}, 0, 0],
          "components": [ {{ "type": "BoxCollider", "fields": {{ "size": [10, 0.2, 10] }} }} ] }})",
                             c.degrees);
        s.croc = R"("position": [0, 6, 0])";
        load(s);
        walk({0, 0}, 2);  // falls onto the slope
        const Vec3 landed = position();
        // A second stretch without input: on a walkable slope it shows any creeping, and on the
        // steep one it gives the slide time to finish. At 60 degrees the ramp's low end would be
        // at about 3 - 5 x 0.87 = -1.3, so it runs into the floor.
        walk({0, 0}, 2);
        const Vec3 later = position();
        if (c.stands) {
            EXPECT_TRUE(controller->grounded());
            EXPECT_GT(landed.y, 2.8f) << "on the slope";
            EXPECT_LT(glm::length(later - landed), 1e-3f) << "and stays there";

            controller->freeRunSpeed = 1;
            walk({0, 1}, 1);
            const Vec3 moved = position() - later;
            // Absolute values, because the test doesn't care whether +z is uphill. At 35 degrees
            // each metre in z must change the height by about 0.7 m.
            EXPECT_NEAR(std::fabs(moved.y), std::tan(glm::radians(c.degrees)) * std::fabs(moved.z), 0.05f)
                << "walks along the slope";
            // Rules out a player that hardly moves, which would satisfy the ratio above. A metre
            // measured along a 35 degree slope still covers 0.82 m in z.
            EXPECT_GT(std::fabs(moved.z), 0.6f);
        } else {
            EXPECT_NEAR(later.y, 0, 2e-3f) << "slid down to the floor";
            EXPECT_TRUE(controller->grounded());
        }
    }
}

TEST_F(Mover, FallsToTheGroundBelowAndKeepsItsHeightWhereThereIsNone) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        Vec3 start;
        Vec2 axes;
        Vec3 end;
        bool grounded;
    };
    // The platform's top is at 1.5 + 0.5 = 2, the start height, and its edge is at z = 2. Ending
    // at z = 6 after 3 s at 2 m/s means the fall costs no forward speed. The last case shows that
    // a solid off to the side doesn't count as ground.
    const Case cases[] = {
        {"dropped over the floor", {floorBox}, {0, 2, 0}, {0, 0}, {0, 0, 0}, true},
        {"walking off a platform",
         {floorBox, {{0, 1.5f, 0}, {4, 1, 4}, ""}},
         {0, 2, 0},
         {0, 1},
         {0, 0, 6},
         true},
        {"no ground anywhere", {}, {0, 2, 0}, {0, 1}, {0, 2, 6}, false},
        {"a wall but no ground", {wallAlongZ(5)}, {0, 2, 0}, {0, 1}, {0, 2, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSetup s;
        s.boxes = c.boxes;
        s.croc = fmt::format(R"("position": [{}, {}, {}])", c.start.x, c.start.y, c.start.z);
        s.fields = R"(, "freeRunSpeed": 2)";
        load(s);
        walk(c.axes, 3);
        EXPECT_NEAR(position().x, c.end.x, 1e-3f);
        EXPECT_NEAR(position().y, c.end.y, 2e-3f);
        EXPECT_NEAR(position().z, c.end.z, 0.05f);
        EXPECT_EQ(controller->grounded(), c.grounded);
    }
}

TEST_F(Mover, TriggersItsOwnCollidersAndMaskedLayersNeverBlockIt) {
    struct Case {
        const char* name;
        // An empty string still makes a wall, a plain solid one.
        const char* wallFields;  // the wall in the path; none when nullptr
        std::string controllerFields;
        std::string crocComponents;
        std::string crocChildren;
        bool blocked;
    };
    // The sphere's 0.6 radius sticks out past the 0.4 capsule, and the child's box below encloses
    // it, so a controller that collided with its own colliders would be held from the start.
    const std::string ownBody =
        R"(, { "type": "RigidBody", "fields": { "isKinematic": true, "useGravity": false } },
        { "type": "SphereCollider", "fields": { "radius": 0.6, "center": [0, 0.5, 0] } })";
    const std::string ownChild =
        R"({ "name": "Shell", "components": [ { "type": "BoxCollider", "fields": { "size": [2, 1, 2] } } ] })";
    const Case cases[] = {
        {"a solid wall", "", "", "", "", true},
        {"a trigger wall", R"(, "isTrigger": true)", "", "", "", false},
        {"a wall on a layer outside the mask", R"(, "layer": 3)", R"(, "mask": [0, 1, 2])", "", "", false},
        {"a wall on a layer in the mask", R"(, "layer": 3)", R"(, "mask": [0, 3])", "", "", true},
        {"its own rigid body and collider", nullptr, "", ownBody, "", false},
        {"a solid collider on its child", nullptr, "", "", ownChild, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSetup s;
        s.boxes = {floorBox};
        if (c.wallFields != nullptr) {
            Box wall = wallAlongX(3);
            wall.extra = c.wallFields;
            s.boxes.push_back(wall);
        }
        s.fields = R"(, "freeRunSpeed": 2)" + c.controllerFields;
        s.crocComponents = c.crocComponents;
        s.crocChildren = c.crocChildren;
        load(s);
        input->setAxes({0, 1});
        // Not walk(): the player crosses the trigger and the masked wall, which are in `boxes` and
        // would fail its clearance check.
        world->step(3);
        EXPECT_NEAR(position().z, c.blocked ? 3 - 0.2f - touching : 6, 0.01f);
        EXPECT_NEAR(position().y, 0, 1e-3f);
    }
}

// Placed right against a wall, or into a solid (as a teleport may leave it),
// it still walks along the wall and out of the solid.
TEST_F(Mover, PlacedAgainstOrIntoASolidItWalksAlongAndOut) {
    struct Case {
        const char* name;
        Vec3 start;  // the wall's face is at z = 2.8, a prey's body at (-8, 0, -5)
        Vec2 axes;
        Vec3 moved;
    };
    const std::string preyBody = R"({ "name": "Prey", "position": [-8, 0, -5], "components": [
        { "type": "SphereCollider", "fields": { "radius": 0.5, "center": [0, 0.5, 0] } } ] })";
    // The wall cases start with the axis at 2.4, 2.39 and 2.45, all closer than the normal stop at
    // 2.38. The last case heads through the middle of the prey's sphere and still expects the full
    // 2 m/s x 2 s = 4 m, so a solid the player starts in must not slow it.
    const Case cases[] = {
        {"touching the wall, walking along it", {0, 0, 2.8f - radius}, {1, 0}, {4, 0, 0}},
        {"within the skin, walking along it", {0, 0, 2.8f - radius - skin / 2}, {1, 0}, {4, 0, 0}},
        {"a little into the wall, walking away", {0, 0, 2.8f - radius + 0.05f}, {0, -1}, {0, 0, -4}},
        {"placed on a prey's body, walking away", {-8, 0, -5.1f}, {0, -1}, {0, 0, -4}},
        {"placed on a prey's body, walking through it", {-8, 0, -4.9f}, {0, -1}, {0, 0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSetup s;
        s.boxes = {floorBox, wallAlongX(3)};
        s.croc = fmt::format(R"("position": [{}, {}, {}])", c.start.x, c.start.y, c.start.z);
        s.more = preyBody;
        s.fields = R"(, "freeRunSpeed": 2, "freeTurnSpeed": 1000)";
        load(s);
        // Read after load, so a shift during the first frame is not counted as walking.
        const Vec3 start = position();
        input->setAxes(c.axes);
        world->step(2);
        const Vec3 moved = position() - start;
        EXPECT_NEAR(moved.x, c.moved.x, 0.05f);
        EXPECT_NEAR(moved.z, c.moved.z, 0.05f);
        EXPECT_NEAR(position().y, 0, 1e-3f);
    }
}

// With no solid in reach (a trigger in the path, a wall far to the side, no
// ground) every step is bit for bit the free walk.
TEST_F(Mover, FarFromAnySolidTheWalkIsExactlyTheFreeOne) {
    SceneSetup far;
    Box trigger = wallAlongX(3);
    trigger.extra = R"(, "isTrigger": true)";
    far.boxes = {trigger, wallAlongZ(30)};
    const SceneSetup none;
    std::unique_ptr<World> free;
    // The order matters: the first world is moved out and its player and input are saved before
    // load(far) overwrites the fixture's members. From then on position() refers to the world with
    // the solids.
    load(none);
    free = std::move(world);
    SceneObject* freeCroc = croc;
    Input* freeInput = input;
    load(far);

    const Vec2 inputs[] = {{0, 1}, {0.7f, 0.2f}, {-1, 0.4f}, {0.1f, -0.9f}, {0, 0}, {1, 1}};
    for (const Vec2& axes : inputs) {
        input->setAxes(axes);
        freeInput->setAxes(axes);
        for (int i = 0; i < 40; ++i) {
            world->frame();
            free->frame();
            // Exact equality on purpose: a collision path that altered even the last bit would
            // show. The first difference ends the test, since later ones would follow from it.
            ASSERT_EQ(position(), freeCroc->transform().position());
        }
    }
    // Two players that both stood still would also match, so this makes sure there was a walk to
    // compare.
    EXPECT_GT(glm::length(position()), 3) << "walked somewhere";
}

TEST_F(Mover, ACapsuleFieldOutOfRangeIsReportedAndTheWalkGoesOnWithoutCollisions) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Each case spoils one field and leaves the others at their defaults, so exactly one problem
    // is expected.
    const Case cases[] = {{"radius", "-1"},
                          {"height", "0"},
                          {"skinWidth", "0.5"},
                          {"slopeLimit", "120"},
                          {"stepHeight", "-0.1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SceneSetup s;
        s.boxes = {wallAlongX(3)};
        s.fields = fmt::format(R"(, "freeRunSpeed": 2, "{}": {})", c.field, c.value);
        load(s);
        input->setAxes({0, 1});
        world->step(3);
        EXPECT_NEAR(position().z, 6, 0.01f) << "through the wall, as without collisions";
        // Counted over 3 s of stepping: the report has to appear once, not again with each step.
        int lines = 0;
        for (const LogEntry& e : world->log().entries())
            if (e.text.find(fmt::format("'Croc': {} is out of range", c.field)) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
        // Comparing the whole list also fails on an extra message about another field.
        EXPECT_EQ(checkProblems(), std::vector<std::string>{fmt::format("{} is out of range", c.field)})
            << "and the scene check names it";
    }
    load(SceneSetup{});
    EXPECT_TRUE(checkProblems().empty()) << "the defaults make a capsule";
}

}  // namespace
}  // namespace croc::platform
