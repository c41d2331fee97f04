#include "apps/croc/demo_session.hpp"

namespace croc::app {

std::string demoSession() {
    return R"(# The engine's demo: a lamp blinks on a repeating delayed call, a walker
# walks a square with a timed sequence, and the run counts what it saw.
wait 4.1
expect field DemoWalker.legs 4
expect field DemoLamp.blinks 8
expect active Lamp/Bulb true
set DemoRuns 1
expect key DemoRuns 1
)";
}

}  // namespace croc::app
