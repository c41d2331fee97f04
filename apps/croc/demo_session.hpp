#pragma once
#include <string>

namespace croc::app {

// The script `croc run` plays when it is given none.
std::string demoSession();

}  // namespace croc::app
