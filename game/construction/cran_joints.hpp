#pragma once
// cran2, cran3, cran4: joints of an articulated crane, each on a slider of the
// interface. When started each takes the slider of its own object, empties it
// and logs it. Every frame the slider's value picks the joint's angle from its
// table in fixed steps: exactly 0 is the rest angle; otherwise the first band
// holding the value (lower edge in, upper edge out, the last band's 1 in). A
// value in no band (below 0.05, or in one of cran3's gaps) leaves the joint as
// it is and logs nothing; a picked angle logs the slider and sets `X`'s local
// rotation to (angle, y, z) in degrees.

#include <optional>
#include <span>
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

struct JointBand {
    float from;  // included
    float to;    // excluded, except by the table's last band
    float angle;
};

struct JointTable {
    float rest;  // the angle at exactly 0
    std::span<const JointBand> bands;
    float y;  // the rotation's other two angles
    float z;

    // The angle the slider value `v` picks, or none when it lies in no band.
    std::optional<float> angleFor(float v) const;
};

// What the three joints share: the slider taken from their own object, and the angle it picks.
class SliderJoint : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> X;

  protected:
    void takeSlider();
    void follow(const JointTable& table);
    static std::optional<std::string> hasSlider(const SliderJoint& joint);

  private:
    croc::Handle<croc::Slider> bar_;
    std::string barLine_;  // the slider as logged, "Bar (Slider)"
};

class cran2 : public SliderJoint {
  public:
    static const JointTable table;
    static void describe(croc::TypeBuilder<cran2>& t);
    void onStarted() override { takeSlider(); }
    void onFrame() override { follow(table); }
};

class cran3 : public SliderJoint {
  public:
    static const JointTable table;
    static void describe(croc::TypeBuilder<cran3>& t);
    void onStarted() override { takeSlider(); }
    void onFrame() override { follow(table); }
};

class cran4 : public SliderJoint {
  public:
    static const JointTable table;
    static void describe(croc::TypeBuilder<cran4>& t);
    void onStarted() override { takeSlider(); }
    void onFrame() override { follow(table); }
};

}  // namespace croc::game
