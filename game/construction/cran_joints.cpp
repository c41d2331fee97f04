/*
 * Turns the value of a slider into the angle of one joint by looking it up in a table of value
 * bands. `takeSlider` has to run before `follow`, as it finds the Slider that `follow` reads. The
 * three cran classes share this code from SliderJoint and differ in their tables. A value that
 * falls in no band leaves the joint at its last angle, so the joint moves in jumps and not
 * smoothly.
 */
#include "game/construction/cran_joints.hpp"

#include <array>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

namespace {

// The band edges of cran2 and cran4; cran3 has gaps in three of the wider bands.
constexpr std::array<JointBand, 16> cran2Bands = {{{0.05f, 0.1f, 7},
                                                   {0.1f, 0.15f, 4},
                                                   {0.15f, 0.2f, 1},
                                                   {0.2f, 0.25f, -2},
                                                   {0.25f, 0.3f, -5},
                                                   {0.3f, 0.35f, -8},
                                                   {0.35f, 0.4f, -11},
                                                   {0.4f, 0.45f, -14},
                                                   {0.45f, 0.5f, -17},
                                                   {0.5f, 0.6f, -21},
                                                   {0.6f, 0.65f, -24},
                                                   {0.65f, 0.7f, -27},
                                                   {0.7f, 0.8f, -31},
                                                   {0.8f, 0.9f, -35},
                                                   {0.9f, 0.95f, -39},
                                                   {0.95f, 1.0f, -43}}};

// The gaps run from 0.55 to 0.6, 0.75 to 0.8 and 0.85 to 0.9. A value of 0.57 therefore gives no
// angle here, while cran2 answers -21 and cran4 -92.
constexpr std::array<JointBand, 16> cran3Bands = {{{0.05f, 0.1f, -204},
                                                   {0.1f, 0.15f, -198},
                                                   {0.15f, 0.2f, -192},
                                                   {0.2f, 0.25f, -186},
                                                   {0.25f, 0.3f, -180},
                                                   {0.3f, 0.35f, -174},
                                                   {0.35f, 0.4f, -168},
                                                   {0.4f, 0.45f, -162},
                                                   {0.45f, 0.5f, -156},
                                                   {0.5f, 0.55f, -150},
                                                   {0.6f, 0.65f, -144},
                                                   {0.65f, 0.7f, -138},
                                                   {0.7f, 0.75f, -130},
                                                   {0.8f, 0.85f, -122},
                                                   {0.9f, 0.95f, -116},
                                                   {0.95f, 1.0f, -108}}};

constexpr std::array<JointBand, 16> cran4Bands = {{{0.05f, 0.1f, -9},
                                                   {0.1f, 0.15f, -18},
                                                   {0.15f, 0.2f, -27},
                                                   {0.2f, 0.25f, -36},
                                                   {0.25f, 0.3f, -45},
                                                   {0.3f, 0.35f, -54},
                                                   {0.35f, 0.4f, -63},
                                                   {0.4f, 0.45f, -69},
                                                   {0.45f, 0.5f, -80},
                                                   {0.5f, 0.6f, -92},
                                                   {0.6f, 0.65f, -100},
                                                   {0.65f, 0.7f, -110},
                                                   {0.7f, 0.8f, -120},
                                                   {0.8f, 0.9f, -130},
                                                   {0.9f, 0.95f, -140},
                                                   {0.95f, 1.0f, -155}}};

}  // namespace

// The first number is the angle at value 0, and the last two are the fixed y and z angles. In
// degrees, cran3's -1260 is three and a half turns, the same orientation as 180.
const JointTable cran2::table{10, cran2Bands, 0, 0};
const JointTable cran3::table{-210, cran3Bands, -1260, -1260};
const JointTable cran4::table{0, cran4Bands, 0, 0};

// Returns nothing for a value outside the bands, such as 0.03, which is above 0 but below the
// first band. Zero is handled apart, since no band contains it.
std::optional<float> JointTable::angleFor(float v) const {
    if (v == 0) return rest;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const JointBand& b = bands[i];
        const bool last = i + 1 == bands.size();
        // A band includes its lower edge but not its upper one, so touching bands never both
        // match: in cran2 the value 0.1 fails the first band and gets 4 from the second. The last
        // band also takes its upper edge; without that, a slider pushed fully to 1 would get no
        // angle.
        if (v >= b.from && (v < b.to || (last && v <= b.to))) return b.angle;
    }
    return std::nullopt;
}

// Reports only the first problem found, so a missing Slider hides an unset X until it is added.
std::optional<std::string> SliderJoint::hasSlider(const SliderJoint& joint) {
    if (joint.object().getComponent<croc::Slider>() == nullptr)
        return "no Slider on " + joint.object().name() + ": the joint has nothing to follow";
    if (!joint.X) return std::string("X is not set");
    return std::nullopt;
}

// Relies on the Slider that `hasSlider` checks for. Setting the value to 0 does not turn the joint
// by itself; the next `follow` then finds 0 and applies the rest angle. The log text is built once
// here because `follow` reuses it.
void SliderJoint::takeSlider() {
    bar_ = object().getComponent<croc::Slider>();
    bar_->setValue(0);
    barLine_ = bar_->object().name() + " (" + bar_->type().name + ")";
    log().game(barLine_);
}

// Only the x angle comes from the slider. All three are set together, so a turn given to X
// elsewhere is overwritten whenever a band matches.
void SliderJoint::follow(const JointTable& table) {
    const std::optional<float> angle = table.angleFor(bar_->value());
    if (!angle) return;
    log().game(barLine_);
    X->transform().setLocalEulerAngles(croc::Vec3(*angle, table.y, table.z));
}

void cran2::describe(croc::TypeBuilder<cran2>& t) {
    // `X` belongs to the base class, so `&SliderJoint::X` is a pointer to a member of SliderJoint;
    // the cast makes it one of cran2, the type being described.
    t.field("X", static_cast<croc::Handle<croc::SceneObject> cran2::*>(&SliderJoint::X));
    t.expect("a Slider on its own object and the joint X", &SliderJoint::hasSlider);
}

void cran3::describe(croc::TypeBuilder<cran3>& t) {
    t.field("X", static_cast<croc::Handle<croc::SceneObject> cran3::*>(&SliderJoint::X));
    t.expect("a Slider on its own object and the joint X", &SliderJoint::hasSlider);
}

void cran4::describe(croc::TypeBuilder<cran4>& t) {
    t.field("X", static_cast<croc::Handle<croc::SceneObject> cran4::*>(&SliderJoint::X));
    // The check is written once against SliderJoint and serves each cran class, as all of them
    // derive from it.
    t.expect("a Slider on its own object and the joint X", &SliderJoint::hasSlider);
}

}  // namespace croc::game
