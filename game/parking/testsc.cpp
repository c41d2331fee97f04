/*
 * Advances a position by elapsed time and folds it into the slider's range.
 */
#include "game/parking/testsc.hpp"

#include <cmath>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

float testsc::pingPong(float t, float length) {
    // The negated test also catches NaN and keeps the division below from a zero period.
    if (!(length > 0)) return 0;
    const float period = 2 * length;
    const float phase = t - std::floor(t / period) * period;  // 0 <= phase < period, negative t too
    // With length 10, t = 13 gives 7; t = -3 has phase 17 and gives 3.
    return length - std::fabs(phase - length);
}

void testsc::describe(croc::TypeBuilder<testsc>& t) {
    CROC_FIELDS(t, slider, speed, pos);
}

void testsc::onFrame() {
    pos += speed * deltaTime();
    croc::Slider& s = *slider;
    s.setValue(pingPong(pos, s.maxValue()));
}

}  // namespace croc::game
