#pragma once
// Scene text for the turning tests (guide arrows, the farmer): named objects
// with a tag at a position.

#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace croc::game::test {

struct Tagged {
    const char* name;
    const char* tag;
    croc::Vec3 at;
};

// The objects as entries of a scene's object list, each after a comma, to follow a first entry.
inline std::string taggedObjects(const std::vector<Tagged>& objects) {
    std::string out;
    for (const Tagged& o : objects)
        out += std::string(R"(, { "name": ")") + o.name + R"(", "tag": ")" + o.tag + R"(", "position": [)" +
               std::to_string(o.at.x) + "," + std::to_string(o.at.y) + "," + std::to_string(o.at.z) + "] }";
    return out;
}

}  // namespace croc::game::test
