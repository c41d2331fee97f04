/*
 * Checks that a transform's local values, its world values and its parent chain agree after every
 * kind of change. Expected results are either worked out by hand for right-angle turns or built
 * from plain glm matrices multiplied down the chain, so they do not rest on the class's own
 * composition. Most cases run both at the root and under a turned or scaled parent, since
 * world-space setters must undo the whole chain above. The last tests cover the change stamps: one
 * shared clock advances on changes, and a transform's chain stamp reveals a change in itself or in
 * an ancestor.
 */
#include "engine/scene/transform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>
#include <random>
#include <string>
#include <utility>

namespace croc {
namespace {

constexpr float tolerance = 1e-4f;

// Measures the length of the difference, not each component. It also serves for Euler angles,
// where 0 and 360 would count as 360 apart, so expected angles must be given in the 0 to 360 range
// the getters use.
void expectNear(const Vec3& actual, const Vec3& expected, float tol = tolerance) {
    EXPECT_LE(glm::length(actual - expected), tol)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// Compares by angle because a quaternion and its negative stand for the same rotation, which a
// check of the components would call different.
void expectSameRotation(const Quat& actual, const Quat& expected) {
    EXPECT_LE(angleBetween(actual, expected), 1e-2f)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// The result has no parent, so its local values are its world values until a test calls setParent.
Transform make(const Vec3& position, const Vec3& euler = {0, 0, 0}, const Vec3& scale = {1, 1, 1}) {
    Transform t;
    t.setLocalPosition(position);
    t.setLocalEulerAngles(euler);
    t.setLocalScale(scale);
    return t;
}

TEST(Transform, LocalRotationIsNormalisedAndEulerReadsIn0To360) {
    Transform t;
    // Twice the identity: the setter must bring it back to length 1, or the extra length would
    // leak into whatever is rotated by it.
    t.setLocalRotation(Quat{2, 0, 0, 0});
    EXPECT_NEAR(glm::length(t.localRotation()), 1, 1e-6f);
    t.setLocalEulerAngles({-90, 0, 0});
    expectNear(t.localEulerAngles(), {270, 0, 0}, 1e-3f);
    expectNear(t.eulerAngles(), {270, 0, 0}, 1e-3f);
}

TEST(Transform, ChildComposesWithRotatedAndScaledParent) {
    Transform parent = make({1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform child = make({0, 0, 1}, {0, 90, 0}, {1, 3, 1});
    child.setParent(&parent, false);

    expectNear(child.position(), {3, 2, 3});  // one unit of the parent's forward (world right), doubled
    // Two turns of 90 degrees about y add up to 180, which leaves the child facing world -z.
    expectSameRotation(child.rotation(), quatFromEuler({0, 180, 0}));
    expectNear(child.forward(), -axis::forward);
    expectNear(child.lossyScale(), {2, 6, 2});
    expectNear(child.transformPoint({1, 0, 0}), child.position() + Vec3{-2, 0, 0});  // own x is world -x
}

// The parent's x scale lies along the child's z once the child is turned 90 degrees about y.
TEST(Transform, LossyScaleUnderNonUniformParent) {
    Transform parent = make({0, 0, 0}, {0, 0, 0}, {2, 1, 1});
    Transform child = make({1, 0, 0}, {0, 90, 0}, {1, 1, 3});
    child.setParent(&parent, false);
    // The child's z gets 3 * 2 = 6, while its x lies along the parent's unscaled z and stays 1.
    expectNear(child.lossyScale(), {1, 1, 6});
    expectNear(child.position(), {2, 0, 0});
}

// Applies scale first, then rotation, then translation, as the rightmost factor acts first on a
// point. Built from the local values alone, it is an independent reference for the world-space
// methods.
glm::mat4 localMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

// Uneven scales above turned children shear the result, which no single position, rotation and
// scale can express. Points therefore have to pass through each level in turn, and the inverse has
// to undo the levels in the opposite order.
TEST(Transform, PointsComposeAsTheProductOfEachLevelsMatrix) {
    Transform root = make({5, -1, 2}, {10, 70, -20}, {2, 0.5f, 1.5f});
    Transform middle = make({1, 2, 3}, {-45, 30, 15}, {1, 3, 1});
    Transform leaf = make({0, 1, -2}, {200, 10, 5}, {0.5f, 0.5f, 2});
    middle.setParent(&root, false);
    leaf.setParent(&middle, false);
    const glm::mat4 world = localMatrix(root) * localMatrix(middle) * localMatrix(leaf);
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {-3, 4, 0.5f}, {10, -10, 7}};
    for (const auto& p : points) {
        expectNear(leaf.transformPoint(p), Vec3(world * Vec4(p, 1)), 1e-3f);
        expectNear(leaf.inverseTransformPoint(leaf.transformPoint(p)), p, 1e-3f);
    }
    // Column 3 of the matrix holds the translation, which is where the leaf's own origin ends up.
    expectNear(leaf.position(), Vec3(world[3]), 1e-4f);
    expectNear(leaf.transformDirection(axis::forward), leaf.forward());
    // Directions are turned but not scaled, so the length stays 3 in spite of the scales on all
    // three levels.
    EXPECT_NEAR(glm::length(leaf.transformDirection({0, 0, 3})), 3, 1e-5f);
}

// Reads between changes at any level of a chain see each change at once: the kept world
// poses are never stale, scaled or not, and a re-parent carries the new chain's pose.
TEST(Transform, KeptPosesFollowEveryChangeOnTheChain) {
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    constexpr int depth = 5;
    Transform chain[depth];
    Transform elsewhere = make({-7, 3, 2}, {0, 45, 0});
    for (int i = 1; i < depth; ++i)
        chain[i].setParent(&chain[i - 1], false);
    // Recomputes the pose from scratch on each call by walking up to the root, putting each
    // ancestor's factor on the left. The rotation is gathered separately because a sheared matrix
    // no longer yields it cleanly.
    auto reference = [](const Transform& t) {
        glm::mat4 world(1);
        Quat rotation(1, 0, 0, 0);
        for (const Transform* p = &t; p != nullptr; p = p->parent()) {
            world = localMatrix(*p) * world;
            rotation = p->localRotation() * rotation;
        }
        return std::pair(world, rotation);
    };
    for (int round = 0; round < 2000; ++round) {
        // The changed level and the level read are picked independently, so a read may fall above,
        // at or below the change. A kept pose that missed a change in an ancestor shows up when a
        // lower level is read.
        Transform& changed = chain[pick(depth)];
        switch (pick(5)) {
            case 0:
                changed.setLocalPosition({uniform(-20, 20), uniform(-2, 2), uniform(-20, 20)});
                break;
            case 1:
                changed.setLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
                break;
            case 2:  // scaled now and then, and back to unscaled
                // About one scale change in three is uneven; the others return to exactly 1, so
                // the chain keeps moving between scaled and unscaled states.
                changed.setLocalScale(pick(3) == 0
                                          ? Vec3(uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2))
                                          : Vec3(1, 1, 1));
                break;
            case 3:
                // Takes a world position, so it has to be converted through the current poses of
                // all ancestors; a stale one there would store a wrong local position.
                changed.setPosition({uniform(-20, 20), uniform(-2, 2), uniform(-20, 20)});
                break;
            case 4:
                // Only this link is moved. The first time it lets go of chain[0], and after that
                // it switches between no parent and elsewhere, which never forms a cycle.
                if (&changed == &chain[1])
                    chain[1].setParent(chain[1].parent() ? nullptr : &elsewhere, false);
                break;
        }
        const Transform& read = chain[pick(depth)];
        const auto [world, rotation] = reference(read);
        SCOPED_TRACE(round);
        expectNear(read.position(), Vec3(world[3]), 1e-3f);
        expectSameRotation(read.rotation(), rotation);
        const Vec3 p(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
        expectNear(read.transformPoint(p), Vec3(world * Vec4(p, 1)), 1e-3f);
        // The looser tolerance allows for the way back dividing by scales as small as 0.5 on each
        // level, which magnifies rounding errors.
        expectNear(read.inverseTransformPoint(Vec3(world * Vec4(p, 1))), p, 1e-2f);
    }
}

TEST(Transform, SetWorldValuesUnderRotatedParent) {
    Transform parent = make({10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform child;
    child.setParent(&parent, false);

    child.setPosition({10, 0, 4});  // the parent's right is world -z, and its scale halves distances
    expectNear(child.position(), {10, 0, 4});
    expectNear(child.localPosition(), {-2, 0, 0});

    // The parent is already turned 90 degrees about y, so the same world rotation leaves the child
    // with no local rotation.
    child.setEulerAngles({0, 90, 0});
    expectNear(child.eulerAngles(), {0, 90, 0}, 1e-3f);
    expectSameRotation(child.localRotation(), Quat{1, 0, 0, 0});

    // The local rotation must first undo the parent's 90 degree yaw and then pitch by 30, which
    // reads as a yaw of -90, given as 270.
    child.setRotation(quatFromEuler({30, 0, 0}));
    expectNear(child.eulerAngles(), {30, 0, 0}, 1e-3f);
    expectNear(child.localEulerAngles(), {30, 270, 0}, 1e-3f);
}

TEST(Transform, SetParentKeepsWorldPoseByDefault) {
    Transform parent = make({1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Transform child = make({4, 5, 6}, {10, 20, 30}, {1, 2, 3});
    const Vec3 position = child.position();
    const Quat rotation = child.rotation();

    // Keeping the world pose means rewriting the local values: under a parent of scale 2, the
    // local scale {1, 2, 3} becomes {0.5, 1, 1.5}.
    child.setParent(&parent);
    EXPECT_EQ(child.parent(), &parent);
    expectNear(child.position(), position, 1e-4f);
    expectSameRotation(child.rotation(), rotation);
    expectNear(child.lossyScale(), {1, 2, 3}, 1e-4f);
    expectNear(child.localScale(), {0.5f, 1, 1.5f}, 1e-4f);

    // Without a parent, local and world values are the same again, so the local values must return
    // to those the child started with.
    child.setParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    expectNear(child.localPosition(), position, 1e-4f);
    expectSameRotation(child.localRotation(), rotation);
    expectNear(child.localScale(), {1, 2, 3}, 1e-4f);
}

TEST(Transform, SetParentCanKeepLocalValues) {
    Transform parent = make({1, 2, 3}, {0, 90, 0});
    Transform child = make({0, 0, 1});
    child.setParent(&parent, false);
    expectNear(child.localPosition(), {0, 0, 1});
    // The unchanged local offset of one unit forward now points along world x: {1, 2, 3} + {1, 0,
    // 0}.
    expectNear(child.position(), {2, 2, 3});
}

// A cycle would make any walk up the parents endless. A refused call leaves the existing parent as
// it was, so a stays a root and b stays under it.
TEST(Transform, SetParentRefusesCycles) {
    Transform a, b;
    b.setParent(&a);
    a.setParent(&b);
    a.setParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

struct TranslateCase {
    Vec3 euler;  // world
    Space space;
    Vec3 moved;  // world displacement of translate({0, 0, 1})
};

// Self moves along the object's world forward, World along world z, in world units either way, whatever
// the parent (none, turned and scaled, scaled unevenly).
TEST(Transform, TranslateSelfVersusWorld) {
    // A yaw of 90 turns forward to world right, and a pitch of 90 turns it straight down. With no
    // rotation, Self gives the same move as World.
    const TranslateCase cases[] = {
        {{0, 90, 0}, Space::Self, axis::right},  {{0, 90, 0}, Space::World, axis::forward},
        {{90, 0, 0}, Space::Self, -axis::up},    {{90, 0, 0}, Space::World, axis::forward},
        {{0, 0, 0}, Space::Self, axis::forward},
    };
    Transform parents[] = {make({3, 0, 0}, {0, 90, 0}, {2, 2, 2}), make({3, 0, 0}, {30, -60, 10}, {1, 2, 3})};
    for (const auto& c : cases) {
        // The cast gives the braced list a single element type, which a bare nullptr beside
        // Transform pointers would not.
        for (Transform* parent : {static_cast<Transform*>(nullptr), &parents[0], &parents[1]}) {
            SCOPED_TRACE(glm::to_string(c.euler) + (parent ? " parented" : ""));
            Transform t = make({1, 1, 1});
            // The parent comes first, since setEulerAngles then sets the world rotation beneath it
            // and each parent starts from the same orientation.
            t.setParent(parent);
            t.setEulerAngles(c.euler);
            const Vec3 before = t.position();
            t.translate({0, 0, 1}, c.space);
            expectNear(t.position() - before, c.moved);
        }
    }
}

struct RotateCase {
    Space space;
    Vec3 forward, up;
};

// Pitched down 90 degrees, then turned 90 about y: own y is world z, so the two spaces differ.
TEST(Transform, RotateSelfVersusWorld) {
    // After the pitch, forward is world -y and up is world z. Turning about own y, which is world
    // z, takes forward to world x and leaves up alone; turning about world y leaves forward alone
    // and takes up to world x.
    const RotateCase cases[] = {
        {Space::Self, axis::right, axis::forward},
        {Space::World, -axis::up, axis::right},
    };
    for (const auto& c : cases) {
        // Form 0 passes Euler angles and form 1 an axis with an angle; both describe the same turn
        // and must give the same result.
        for (int form = 0; form < 2; ++form) {
            for (bool parented : {false, true}) {
                SCOPED_TRACE(std::string(c.space == Space::Self ? "self" : "world") +
                             (form ? " axis" : " euler") + (parented ? " parented" : ""));
                // The uneven scale and the 40 degree roll added below must not show in the world
                // axes of the child.
                Transform parent = make({0, 0, 0}, {0, 0, 0}, {1, 2, 1});
                Transform t;
                if (parented) {
                    parent.setLocalEulerAngles({0, 0, 40});
                    t.setParent(&parent);
                }
                t.setEulerAngles({90, 0, 0});
                if (form == 0)
                    t.rotate(Vec3{0, 90, 0}, c.space);
                else
                    t.rotate(axis::up, 90, c.space);
                expectNear(t.forward(), c.forward);
                expectNear(t.up(), c.up);
            }
        }
    }
}

TEST(Transform, RotateAroundTurnsPositionAndRotation) {
    Transform parent = make({0, 0, 0}, {0, 0, 0}, {2, 2, 2});
    for (bool parented : {false, true}) {
        SCOPED_TRACE(parented ? "parented" : "root");
        Transform t;
        if (parented) t.setParent(&parent);
        t.setPosition({3, 0, 0});
        t.rotateAround({1, 0, 0}, axis::up, 90);
        // The offset from the pivot is {2, 0, 0}. Turned 90 degrees about y it becomes {0, 0, -2},
        // and adding the pivot gives {1, 0, -2}. The parent's scale of 2 must not change this, as
        // pivot and position are world values.
        expectNear(t.position(), {1, 0, -2});
        expectNear(t.forward(), axis::right);
        t.rotateAround({1, 0, 0}, axis::up, -90);
        expectNear(t.position(), {3, 0, 0});
        expectNear(t.forward(), axis::forward);
    }
}

struct LookCase {
    Vec3 target;
    Vec3 forward, right;
};

TEST(Transform, LookAtTurnsForwardTowardTheTarget) {
    // The object stands at {1, 1, 1}, so the first target lies along world +x and the third along
    // {1, 1, 0}. Only the direction counts: the last target is just half a unit away.
    const LookCase cases[] = {
        {{11, 1, 1}, axis::right, -axis::forward},
        {{1, 1, -9}, -axis::forward, -axis::right},
        {{2, 2, 1}, glm::normalize(Vec3{1, 1, 0}), -axis::forward},
        {{1, 1, 1.5f}, axis::forward, axis::right},
    };
    // Tilted and unevenly scaled, so a look direction worked out in local space would come out
    // wrong.
    Transform parent = make({0, 0, 0}, {20, 30, 40}, {1, 2, 3});
    for (const auto& c : cases) {
        for (bool parented : {false, true}) {
            SCOPED_TRACE(glm::to_string(c.target) + (parented ? " parented" : ""));
            Transform t;
            if (parented) t.setParent(&parent);
            t.setPosition({1, 1, 1});
            t.lookAt(c.target);
            expectNear(t.forward(), c.forward);
            expectNear(t.right(), c.right);
            EXPECT_NEAR(t.right().y, 0, tolerance);  // no roll against world up
        }
    }
}

// A target at the object's own position gives a zero vector, which has no direction and cannot be
// normalised. The rotation must then stay exactly as it was, hence the comparison without
// tolerance.
TEST(Transform, LookAtItsOwnPositionKeepsTheRotation) {
    Transform t = make({1, 2, 3}, {10, 20, 30});
    const Quat before = t.rotation();
    t.lookAt({1, 2, 3});
    EXPECT_EQ(t.rotation(), before);
}

// Straight above or below there is no "up" to keep: the object pitches about its current right axis,
// and looking again gives the same answer.
TEST(Transform, LookAtStraightAboveOrBelowIsStable) {
    for (float dy : {5.0f, -5.0f}) {
        SCOPED_TRACE(dy);
        // A yaw of 90 puts the right axis on world -z, away from its default, so the check below
        // can tell whether that axis was kept or reset.
        Transform t = make({1, 1, 1}, {0, 90, 0});
        t.lookAt({1, 1 + dy, 1});
        const Quat first = t.rotation();
        // The cross product of world up with a parallel direction is zero, and normalising it
        // would give NaN in every component.
        EXPECT_FALSE(std::isnan(first.x) || std::isnan(first.y) || std::isnan(first.z) ||
                     std::isnan(first.w));
        expectNear(t.forward(), {0, dy > 0 ? 1.0f : -1.0f, 0});
        expectNear(t.right(), -axis::forward);
        t.lookAt({1, 1 + dy, 1});
        expectSameRotation(t.rotation(), first);
    }
}

// Every change stamps the transform later than the clock read before it; reading
// or a re-parent to the same parent leaves the stamp alone.
TEST(Transform, EveryChangeStampsTheTransformAndItsChainSeesIt) {
    // Pairs a label for the failure trace with one call that must stamp the transform. Equal
    // values count as well: at the root, setPosition({0, 1, 0}) sets the position t already has
    // and is still expected to stamp it.
    struct Change {
        const char* name;
        std::function<void(Transform&)> apply;
    };
    const Change changes[] = {
        {"setLocalPosition",
         [](Transform& t) {
             t.setLocalPosition({1, 0, 0});
         }},
        {"setLocalRotation",
         [](Transform& t) {
             t.setLocalRotation(quatFromEuler({0, 10, 0}));
         }},
        {"setLocalScale",
         [](Transform& t) {
             t.setLocalScale({2, 2, 2});
         }},
        {"setLocalEulerAngles",
         [](Transform& t) {
             t.setLocalEulerAngles({5, 0, 0});
         }},
        {"setPosition",
         [](Transform& t) {
             t.setPosition({0, 1, 0});
         }},
        {"setRotation",
         [](Transform& t) {
             t.setRotation(quatFromEuler({0, 0, 30}));
         }},
        {"setEulerAngles",
         [](Transform& t) {
             t.setEulerAngles({0, 45, 0});
         }},
        {"translate",
         [](Transform& t) {
             t.translate({0, 0, 1});
         }},
        {"translate in world space",
         [](Transform& t) {
             t.translate({0, 0, 1}, Space::World);
         }},
        {"rotate",
         [](Transform& t) {
             t.rotate({0, 90, 0});
         }},
        {"rotate about an axis", [](Transform& t) { t.rotate(axis::right, 15, Space::World); }},
        {"rotateAround",
         [](Transform& t) {
             t.rotateAround({3, 0, 0}, axis::up, 90);
         }},
        {"lookAt",
         [](Transform& t) {
             t.lookAt({0, 0, 9});
         }},
        {"setParent",
         [](Transform& t) {
             // Static because t keeps a pointer to its parent after the lambda returns; a local
             // would be gone by the time the chain is read.
             static Transform elsewhere;
             t.setParent(t.parent() ? nullptr : &elsewhere);
         }},
    };
    for (bool underParent : {false, true}) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + (underParent ? " under a parent" : " at the root"));
            Transform grandparent = make({1, 2, 3}, {0, 30, 0}, {2, 2, 2});
            Transform parent = make({0, 0, 1});
            Transform t = make({0, 1, 0}, {10, 0, 0});
            parent.setParent(&grandparent, false);
            if (underParent) t.setParent(&parent, false);
            // Read after all the setting up, so every stamp made so far is at most this value and
            // a greater one can only come from the call under test.
            const std::uint64_t before = Transform::changeClock();
            EXPECT_LE(t.chainStamp(), before);
            c.apply(t);
            EXPECT_GT(t.changeStamp(), before);
            EXPECT_GT(t.chainStamp(), before);
            EXPECT_LE(t.chainStamp(), Transform::changeClock());
            // An ancestor's change reaches the chain; reading does not change anything.
            const std::uint64_t after = Transform::changeClock();
            (void)t.position();
            (void)t.lossyScale();
            // The change to t is the newest on its chain, so both stamps agree. The reads just
            // before may work out kept poses, but must not advance the clock.
            EXPECT_EQ(t.chainStamp(), t.changeStamp());
            EXPECT_EQ(Transform::changeClock(), after);
            // Found by walking the parents, not taken from underParent, because the setParent
            // change detaches t from its parent and so from the grandparent.
            bool onChain = false;
            for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
                onChain = onChain || p == &grandparent;
            grandparent.setLocalScale({3, 3, 3});
            EXPECT_EQ(t.chainStamp() > after, onChain) << "a grandparent's change";
        }
    }
}

// Something that compares stamps to skip work would redo it needlessly if a call that changes
// nothing stamped too.
TEST(Transform, ReParentingStampsOnlyWhenTheParentChanges) {
    Transform a = make({1, 0, 0});
    Transform b = make({0, 2, 0});
    Transform child = make({0, 0, 1});
    child.setParent(&a);
    std::uint64_t before = Transform::changeClock();
    child.setParent(&a);
    child.setParent(&child);  // refused: its own ancestor
    EXPECT_LE(child.changeStamp(), before);
    // The child starts under a, goes to b and then back to a, so both rounds really change the
    // parent, once keeping the world pose and once the local values.
    for (bool keepWorldPose : {true, false}) {
        before = Transform::changeClock();
        child.setParent(keepWorldPose ? &b : &a, keepWorldPose);
        EXPECT_GT(child.changeStamp(), before) << keepWorldPose;
    }
}

}  // namespace
}  // namespace croc
